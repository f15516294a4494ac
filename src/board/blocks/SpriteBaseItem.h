#pragma once

#include "board/blocks/AbstractBlock.h"

namespace kw {

class SpriteRenderer;

// An item that is shown by one sprite, and falls. Field: CurrentSpriteRenderer.
class SpriteBaseItem : public AbstractBlock {
    KW_TYPE(SpriteBaseItem, AbstractBlock);

public:
    BlockType AsBlockType() const override { return BlockType::Empty; }
    CollectGoal AsGoal() const override { return CollectGoal::None; }
    MatchColorType GetMatchType() const override { return MatchColorType::None; }
    int GetScore() const override { return 10; }
    bool CanFall() const override { return true; }

    void ArrangeSortingOrders(Sorting sorting) override;
    Sorting GetSorting() const override;

    // Every item goes back to its pool through this, never through the pool's own entry points.
    void ReCycledSelf() override;

    Ref<SpriteRenderer> CurrentSpriteRenderer;

protected:
    // Completes the tweens of the object and of ParentContainer, and puts ParentContainer back at rest.
    void OnDisable() override;
};

}  // namespace kw
