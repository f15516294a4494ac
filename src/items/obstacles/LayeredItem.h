#pragma once

#include "board/blocks/ItemInterfaces.h"
#include "items/ObstacleItem.h"

namespace kw {

// An obstacle that loses at most one layer in a move or a booster's use, except its last, which goes with any hit.
class LayeredItem : public ObstacleItem, public IExplodeAware {
    KW_TYPE(LayeredItem, ObstacleItem);

public:
    void SetData() { ShowLayer(); }
    int LayersLeft() const { return mBlockLayerCount; }

    bool TryExplode() final;
    void RoundPrepare(int) final { mBeHittedByOneMove = 1; }
    void ExplosionOccured(int) final {}
    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

protected:
    explicit LayeredItem(int layers) : mLayers(layers) {}

    // Puts up the picture of the layers that are left.
    virtual void ShowLayer() = 0;
    // A layer has just gone, and the new picture is up.
    virtual void TransformToLayer() = 0;

private:
    const int mLayers;
    int mBlockLayerCount = mLayers;
    // The layers that it may still lose in this move.
    int mBeHittedByOneMove = 1;
};

}  // namespace kw
