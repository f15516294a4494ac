/*
 * Turns a hit into the loss of a layer until one layer is left. AfterPoolInit and RoundPrepare
 * each set an allowance of one, which TryExplode spends: three hits in one round take an item from
 * 3 layers to 2.
 */
#include "items/obstacles/LayeredItem.h"

#include <utility>

#include "board/Board.h"

namespace kw {

KW_DEFINE_TYPE(LayeredItem) {}

bool LayeredItem::TryExplode() {
    if (!ObstacleItem::TryExplode()) return false;
    if (mBlockLayerCount == 1) return true;

    if (std::exchange(mBeHittedByOneMove, 0) > 0) {
        --mBlockLayerCount;
        ShowLayer();
        TransformToLayer();
    }
    // The item stays, so the reason of this hit is dropped, even when the allowance was already
    // spent.
    mExplodedByReason = ExplodeReason::None;
    return false;
}

void LayeredItem::AfterPoolInit() {
    ObstacleItem::AfterPoolInit();
    mBlockLayerCount = mLayers;
    mBeHittedByOneMove = 1;
}

void LayeredItem::OnBlockUiCreated(Level& level) {
    ObstacleItem::OnBlockUiCreated(level);
    GetBoard().AddExplodeAwake(*this);
}

void LayeredItem::OnBeforeRemove() {
    if (mCurrentLevel) GetBoard().RemoveExplodeAwake(*this);
    ObstacleItem::OnBeforeRemove();
}

}  // namespace kw
