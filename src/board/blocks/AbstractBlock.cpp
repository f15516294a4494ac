/*
 * Carries what board items share: the link to a cell, fall and shuffle motions, removal, and the
 * reset between uses. An accepted hit leads to StartExplode or StartCollect, which ends the fall,
 * plays the effects and recycles the item. The two motions are components added on first need and
 * then reused. Reaching the board depends on the level that OnBlockUiCreated stores.
 */
#include "board/blocks/AbstractBlock.h"

#include <utility>

#include "board/blocks/ShuffleAnimation.h"
#include "board/level/Level.h"
#include "board/managers/CollectManager.h"
#include "board/managers/FallDownManager.h"
#include "engine/core/Time.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/motion/FallDownAnimation.h"
#include "playscene/motion/FallDownListener.h"

namespace kw {

KW_DEFINE_TYPE(AbstractBlock) {
    type.Field("ParentContainer", &AbstractBlock::ParentContainer);
}

bool AbstractBlock::TryExplode() {
    // The frame is stored even when the hit is refused. With 0 stored, a first hit in frame 120
    // returns true, and a second in frame 120 finds 120 and returns false.
    return std::exchange(mLatestExplode, Time::Frame()) != Time::Frame();
}

void AbstractBlock::StartExplode() {
    // The qualified call skips overrides of StartCollect, so a plain explosion runs the base
    // steps.
    AbstractBlock::StartCollect(nullptr);
}

void AbstractBlock::StartCollect(GoalUi* collectGoalUi) {
    StopFallAnimation();
    if (BlockSpace* cell = CurrentBlockSpace(); cell && collectGoalUi) {
        CollectItemUi* icon = CollectManager::GetCollectItem(collectGoalUi->mCollectGoal, *cell);
        if (icon) icon->PlayStartAnimation(collectGoalUi);
    }
    PlayExplodeAudio();
    PlayOnExplodeStartedAnimation();
    ReCycledSelf();
}

void AbstractBlock::SetCurrentBlockSpace(BlockSpace* cell) {
    if (cell == mCurrentCell) return;
    const CellRef old = std::exchange(mCurrentCell, cell);
    // The old cell may already hold another item, whose link must not be wiped.
    if (old && old->CurrentBlock() == this) old->SetCurrentBlock(nullptr);
    if (cell) cell->SetCurrentBlock(this);
    OnBlockSpaceChanged();
}

void AbstractBlock::OnBlockSpaceChanged() {
    if (mCurrentCell) ArrangeSortingOrders(DefinedSorting::GetBlockSorting(mCurrentCell->Y));
}

void AbstractBlock::AppendFallAnimation(BlockSpace& cell) {
    if (!CurrentFallAnimation) CurrentFallAnimation = Owner().AddComponent<FallDownAnimation>();
    CurrentFallAnimation->AppendFallTo(*this, cell);
}

void AbstractBlock::StopFallAnimation() {
    if (CurrentFallAnimation) CurrentFallAnimation->Cancel();
}

FallDownListener* AbstractBlock::GetFallListener() const {
    return Owner().GetComponent<FallDownListener>();
}

void AbstractBlock::PlayOnShuffleAnimation(BlockSpace& targetCell, const BlockSpace& reference) {
    // Taking the cell sorts the item by its new row, so the other order has to be set after this.
    SetCurrentBlockSpace(&targetCell);
    // It sets out in the drawing order of the row that it comes from.
    ArrangeSortingOrders(DefinedSorting::GetBlockSorting(reference.Y));
    if (!CurrentShuffleAnimation) CurrentShuffleAnimation = Owner().AddComponent<ShuffleAnimation>();
    CurrentShuffleAnimation->DoShuffle(*this, targetCell);
}

void AbstractBlock::StopShuffleAnimation() {
    if (CurrentShuffleAnimation) CurrentShuffleAnimation->Cancel();
}

void AbstractBlock::AfterPoolInit() {
    mWork.Restart();
    mCurrentLevel.reset();
    mExplodedByReason = ExplodeReason::None;
    mExplodedByComingFrom = Direction::None;
    // Clearing the stamp lets an item that is reused in the frame of its last hit be hit again.
    mLatestExplode = mMasterExplode = 0;
    mIsReCycled = mIsFalling = mIsFilledNewly = false;
}

void AbstractBlock::OnBlockUiCreated(Level& level) {
    mCurrentLevel = level.shared_from_this();
    level.CurrentBoard.mBoundItems.Add(*this);
}

void AbstractBlock::OnBeforeRemove() {
    if (CurrentFallAnimation) CurrentFallAnimation->Abandon();
    // An item that was never bound has no level, and GetBoard would throw.
    if (mCurrentLevel) FallDownManager::StartRunning(GetBoard());
}

Board& AbstractBlock::GetBoard() const {
    if (!mCurrentLevel) throw MissingReference(typeid(Level*));
    return mCurrentLevel->CurrentBoard;
}

void AbstractBlock::OnDestroy() {
    mWork.End();
}

}  // namespace kw
