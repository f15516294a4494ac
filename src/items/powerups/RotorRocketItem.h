#pragma once

#include "board/blocks/ItemInterfaces.h"
#include "items/powerups/RocketItem.h"

namespace kw {

// The rocket: it clears its row or its column, and turns after every move until it is fired.
class RotorRocketItem : public RocketItem, public IRotateProperty {
    KW_TYPE(RotorRocketItem, RocketItem);

public:
    void SetRocketDirection(bool horizontal);
    bool IsHorizontal() const { return mRotorIsHorizontal; }
    // Gravity goes on during this rocket's blast.
    void AllowBlockFalls() { mRejectFallsInside = false; }

    // The bare flight, for a rocket that stands in no cell. It spares `from`, holds nothing, raises no score and
    // leaves the rocket for the caller to recycle.
    Routine CoExtraPlayRotorRocketAnimation(CellRef from);

    BlockType AsBlockType() const override { return BlockType::Rotor; }
    int GetScore() const override { return kScore; }
    bool CanBeCapturedByJelly() const override { return true; }

    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

    void RotateOccured(int movesLeft) override;

protected:
    Routine CoExplodeCells() override;
    bool ShouldBlockFalls() const override { return mRejectFallsInside; }

private:
    int mLastestCreatedByMovesLeft = -1;
    bool mRotorIsHorizontal = true;
    bool mRejectFallsInside = true;
};

}  // namespace kw
