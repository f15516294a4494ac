/*
 * Wears an obstacle down through TakeHit, which lowers the count, lets the subclass react to each
 * lost layer, and reports when the final count is reached.
 */
#include "items/multicell/StagedObstacle.h"

#include <algorithm>

namespace kw {
namespace {

constexpr int kLayersPerRound = 2;

}  // namespace

KW_DEFINE_TYPE(StagedObstacle) {}

void StagedObstacle::RoundPrepare(int movesLeft) {
    RoundGuardedItem::RoundPrepare(movesLeft);
    // With five layers left and LowestFloor at 0, the floor is 3; a double bomb then takes the
    // count to 4 and, as 4 is above 3, on to 3.
    mBlockLayerCountLeft = std::max(LowestFloor(), mBlockLayerCount - kLayersPerRound);
}

void StagedObstacle::AfterPoolInit() {
    RoundGuardedItem::AfterPoolInit();
    mBlockLayerCount = mLayers;
    mBlockLayerCountLeft = 0;
}

bool StagedObstacle::TakeHit() {
    if (mShouldSkipExplode) return false;
    if (mExplodedByReason == ExplodeReason::BombBombCombo || mExplodedByReason == ExplodeReason::PuzzlePuzzleCombo) {
        RemoveLayer();
        if (mBlockLayerCount > std::max(mBlockLayerCountLeft, mFinalLayers)) RemoveLayer();
    } else if (TryCountHit()) {
        RemoveLayer();
    }
    mIsExploded = mBlockLayerCount <= mFinalLayers;
    return mIsExploded;
}

void StagedObstacle::RemoveLayer() {
    --mBlockLayerCount;
    TransformToLayer();
}

}  // namespace kw
