#pragma once

#include <cstdint>
#include <vector>

#include "items/powerups/Combo.h"
#include "items/powerups/WindBallItem.h"

namespace kw {

class BoardUi;

// A wind ball merged with rockets: each ray turns its target into a rocket, and these all fire together.
class WindBallAndRocketItem : public Combo<WindBallItem, BlockType::WindBallAndRocket, WindBallItem::kScore> {
    KW_TYPE(WindBallAndRocketItem, WindBallItem);

public:
    void OnBlockSpaceChanged() override;
    void AfterPoolInit() override;

protected:
    // Bound to the level, in no cell. Null when none can be made.
    virtual SpecialItem* CreateSpecialItem(BoardUi& view, const BlockSpace& cell) const;

    void OnRayReached(BlockSpace& cell) override;
    Routine CoWindBallExplodeCells(std::vector<CellRef> targets) override;

private:
    struct ChangedItem {
        Ref<SpecialItem> item;
        std::int64_t use;
    };

    std::vector<ChangedItem> mChangedItems;
};

// The same with bombs.
class WindBallAndBombItem : public WindBallAndRocketItem {
    KW_TYPE(WindBallAndBombItem, WindBallAndRocketItem);

public:
    BlockType AsBlockType() const override { return BlockType::WindBallAndBomb; }

protected:
    SpecialItem* CreateSpecialItem(BoardUi& view, const BlockSpace& cell) const override;
};

}  // namespace kw
