#pragma once

#include "items/multicell/RoundGuardedItem.h"

namespace kw {

// A large obstacle that counted hits wear down layer by layer. A double bomb or a double wind ball does not use up the
// round's hit: it always takes one layer, and a second while the count is above the round's floor.
class StagedObstacle : public RoundGuardedItem {
    KW_TYPE(StagedObstacle, RoundGuardedItem);

public:
    int LayersLeft() const { return mBlockLayerCount; }

    void RoundPrepare(int movesLeft) override;
    void AfterPoolInit() override;

protected:
    // It starts with `layers`, and is finished once it is down to `finalLayers`.
    StagedObstacle(int layers, int finalLayers) : mLayers(layers), mFinalLayers(finalLayers) {}

    bool HasStrictNotice() const override { return false; }
    bool TakeHit() override;
    // What no round's floor may be below.
    virtual int LowestFloor() const { return mFinalLayers; }
    // A layer has just gone.
    virtual void TransformToLayer() = 0;

    bool IsAtFloor() const { return mBlockLayerCount == mBlockLayerCountLeft; }

private:
    void RemoveLayer();

    const int mLayers;
    const int mFinalLayers;
    int mBlockLayerCount = mLayers;
    // The round's floor.
    int mBlockLayerCountLeft = 0;
};

}  // namespace kw
