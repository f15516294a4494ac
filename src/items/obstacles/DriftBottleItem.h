#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

// The bottle with a letter inside, which flies to the goals once the glass is broken. Field: LetterSpriteRenderer.
class DriftBottleItem : public LayeredItem {
    KW_TYPE(DriftBottleItem, LayeredItem);

public:
    DriftBottleItem() : LayeredItem(2) {}

    BlockType AsBlockType() const override { return BlockType::DriftBottle; }
    CollectGoal AsGoal() const override { return CollectGoal::DriftBottle; }
    bool CanFall() const override { return true; }
    bool CanBeCollectedWithAnimation() const override { return true; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void AfterPoolInit() override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;

private:
    Ref<SpriteRenderer> LetterSpriteRenderer;
};

}  // namespace kw
