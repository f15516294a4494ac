/*
 * Keeps the tally of a level in play and passes each change on. Moves, score and goal targets are
 * stored first and their event is raised afterwards, so a listener reads the new value. A counted
 * move prepares the registered items at once, and the later phases (charging, the end of a blast,
 * rotation) reach them through their lists, mostly with the moves left as argument. Retire closes
 * all this for good, and the order of its steps matters.
 */
#include "board/Board.h"

#include <algorithm>
#include <utility>

#include "board/blocks/SolidColorItem.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "foundation/BrulUI2DParent.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/views/BoardUi.h"

namespace kw {
namespace {

// Level files and scripts can supply any number.
int SaturatingSum(double first, double second) {
    // Two ints are added as doubles, so the sum is exact and cannot overflow before it is narrowed
    // back to int.
    return Saturate<int>(first + second);
}

}  // namespace

bool Board::AreThereActiveAnimations() const {
    return mBusy.mFallCounter.IsHeld() || mBusy.mStatsAnimation.IsHeld() || mBusy.mMechanicAnimation.IsHeld();
}

int Board::GetMovesLeft() const {
    // The cast moves the subtraction to double as well. With a goal of 20, 5 moves bought and 7
    // performed, this is 20 + (5 - 7) = 18.
    return SaturatingSum(mCurrentLevel.MoveGoal, static_cast<double>(mMovesBought) - mMovesPerformed);
}

bool Board::IsUserOutOfMoves() const {
    // A goal of 0 means no limit. Without the first test such a level would be over at once, since
    // its moves left start at 0.
    return mCurrentLevel.MoveGoal > 0 && GetMovesLeft() <= 0;
}

void Board::TriggerMoveIncrease() {
    // The move is counted before anyone hears of it: on the first move of 20, RoundPrepare already
    // gets 19.
    ++mMovesPerformed;
    TriggerBoosterByMovesLeft();
    OnMoveIncreasedEvents.Raise(mMovesPerformed, mMovesBought);
}

void Board::TriggerBoosterByMovesLeft() {
    // The cast to a reference throws std::bad_cast for an item that lacks the interface, so
    // register only items that implement it.
    mExplodeAwareItem.ForEach(
        [&](AbstractBlock& item) { dynamic_cast<IExplodeAware&>(item).RoundPrepare(GetMovesLeft()); });
}

void Board::TriggerMoveBought(int movesBought) {
    mMovesBought = SaturatingSum(mMovesBought, movesBought);
    OnMoveIncreasedEvents.Raise(mMovesPerformed, mMovesBought);
}

void Board::TriggerRaiseScore(int points) {
    mScore = SaturatingSum(mScore, points);
    OnRaiseScoreEvents.Raise(points);
}

bool Board::CanBeCollectGoal(CollectGoal goal) const {
    // A balloon of one colour is checked against the general balloon goal when the level has that
    // one. The comparison below is strict: with a target of 10, the tenth item is still needed at
    // a count of 9, and none is at 10.
    if (CollectGoalExtension::GoalIsColoredBalloon(goal) && mCurrentLevel.HasGoal(CollectGoal::ColoredBalloon)) {
        goal = CollectGoal::ColoredBalloon;
    }
    return CurrentBoardItemsCounter.GetUsedGoalsCount(goal) < mCurrentLevel.GetGoalTarget(goal);
}

void Board::CollectInstantlyIfNeeded(CollectGoal goal) {
    if (CanBeCollectGoal(goal)) CollectInstantly(goal);
}

void Board::CollectInstantly(CollectGoal goal) {
    CurrentBoardItemsCounter.IncreaseGoalCount(goal);
    OnCollectGoalInstantly.Raise(goal);
}

void Board::TriggerIncreaseCollectGoalEvents(CollectGoal goal) {
    if (mIsRetired || !mCurrentLevel.HasGoal(goal)) return;
    // The target grows before the event, so a listener that reads it back gets the new number.
    mCurrentLevel.SetGoalTarget(goal, SaturatingSum(mCurrentLevel.GetGoalTarget(goal), 1));
    OnIncreaseCollectGoalEvents.Raise(goal);
}

void Board::AddCharingPropertyBlock(MatchColorType color, AbstractBlock& item) {
    // The colour serves as the array index, so a value that is not a colour must be turned away
    // first.
    if (BlockTypeExtension::IsColor(color)) mChargingBlocksList[static_cast<std::size_t>(color)] = item;
}

void Board::RemoveChargingPropertyBlock(MatchColorType color, AbstractBlock& item) {
    if (!BlockTypeExtension::IsColor(color)) return;
    Ref<AbstractBlock>& slot = mChargingBlocksList[static_cast<std::size_t>(color)];
    // A later item may have taken over this colour. Clearing the slot without the comparison would
    // unregister that item instead.
    if (slot == &item) slot = nullptr;
}

void Board::TriggerChargingEvents(SolidColorItem& coloredBlock) {
    const MatchColorType color = coloredBlock.GetMatchType();
    if (!BlockTypeExtension::IsColor(color)) return;
    // The local copy keeps its value even if Charging leads to a change of the slot.
    if (const Ref<AbstractBlock> item = mChargingBlocksList[static_cast<std::size_t>(color)]) {
        dynamic_cast<IChargingProperty&>(*item).Charging(coloredBlock);
    }
}

void Board::ExplodeEnded() {
    // In a chain of blasts this returns for all but the last one, so the items hear of the
    // explosion once, when the chain is over.
    if (IceSpreadAnimationController.AreThereSpecialItemsInAction()) return;
    mExplodeAwareItem.ForEach([&](AbstractBlock& item) {
        if (item.Owner().IsActive()) dynamic_cast<IExplodeAware&>(item).ExplosionOccured(GetMovesLeft());
    });
}

void Board::RotatePerformedEnded() {
    const int movesLeft = GetMovesLeft();
    // TryTap stores the moves left before it counts the move. From 20, the move leaves 19 and the
    // items turn; a second call finds 19 <= 19 and stops. A wrong move leaves 20 <= 20, and bought
    // moves only raise the right side, so neither causes a turn.
    if (IsWinning() || mLastestTriggeredRotateMovesLeft <= movesLeft) return;
    // Stored before the visits, so a call that comes back here from RotateOccured does not turn
    // the items again.
    mLastestTriggeredRotateMovesLeft = movesLeft;
    mRotatableBlocksList.ForEach([&](AbstractBlock& item) {
        if (item.Owner().IsActive()) dynamic_cast<IRotateProperty&>(item).RotateOccured(movesLeft);
    });
}

void Board::IceBySpecialItemEnded(BusyHold blast, bool iceToExplode) {
    IceSpreadAnimationController.SpecialItemEnded(std::move(blast), iceToExplode);
}

bool Board::HasExplodeByPaperPlane(const BlockSpace& cell) const {
    return std::ranges::count(mExplodeByPaperPlaneList, &cell) > 0;
}

void Board::AddExplodeByPaperPlane(const BlockSpace& cell) {
    if (!HasExplodeByPaperPlane(cell)) mExplodeByPaperPlaneList.push_back(&cell);
}

void Board::SuggestTap() {
    if (IsUserOutOfMoves() || IsWinning()) return;
    const std::span<const MatchGroup> groups = mMatchCalculator.PopulateAllMatches(CurrentBlockSpaceGrid);
    // Among groups of equal size the first one wins. Without any group the result is the end of
    // the range, and nothing is suggested.
    const auto largest =
        std::ranges::max_element(groups, {}, [](const MatchGroup& group) { return group.mMatchedCells.size(); });
    if (largest != groups.end()) OnSuggestMoveBlocks.Raise(largest->mMatchedCells);
}

void Board::TriggerGameLostEvents() {
    // The flag is set before the scripts are told, so a script that leads back here does not get
    // the event twice.
    if (!std::exchange(mIsGameLost, true)) BrulUI2DParent::CallOnEvent("KITEWAVE_PUZZLE_FAIL");
}

BoardUi* Board::GetBoardUi() const {
    return CurrentLevelManager ? CurrentLevelManager->mCurrentBoardUi.Get() : nullptr;
}

GoalUi* Board::GetGoalUi(CollectGoal goal) const {
    const bool hasPanel = CurrentLevelManager && CurrentLevelManager->mGoalsBoard;
    return hasPanel ? CurrentLevelManager->mGoalsBoard->GetGoalUi(goal) : nullptr;
}

void Board::Retire() {
    // The flag goes up first, which makes a nested call return and lets the tap code see that the
    // board has been retired under it.
    if (std::exchange(mIsRetired, true)) return;
    // This reference keeps the level, and the board with it, alive to the end of the routine,
    // whatever the steps below let go. It also identifies the items that still belong here.
    const std::shared_ptr<Level> level = mCurrentLevel.shared_from_this();

    // From here on GetBoardUi and GetGoalUi return null.
    CurrentLevelManager = nullptr;
    IceSpreadAnimationController.Disable();
    OnRaiseScoreEvents.Clear();
    OnMoveIncreasedEvents.Clear();
    OnIncreaseCollectGoalEvents.Clear();
    OnCollectGoalInstantly.Clear();
    OnSuggestMoveBlocks.Clear();
    OnWonStarted.Clear();

    // The pools may have handed some of the items on to another board.
    const auto forOwnItems = [&](void (*act)(AbstractBlock&)) {
        mBoundItems.ForEach([&](AbstractBlock& item) {
            if (item.mCurrentLevel == level) act(item);
        });
    };
    // Timed work ends before any item is recycled: first the board's own, then that of all its
    // items. In a single pass, the routine of one item could still be running while another item
    // is already back in its pool.
    mWork.End();
    forOwnItems([](AbstractBlock& item) { item.Work().End(); });
    forOwnItems([](AbstractBlock& item) {
        // Items that went back to their pool earlier are still in the registry and must not be
        // returned twice.
        if (!item.mIsReCycled) item.ReCycledSelf();
    });
    for (BlockSpace* cell : CurrentBlockSpaceGrid.WalkOnAll()) {
        cell->SetCurrentBlock(nullptr);
        cell->CurrentBlockSpaceUi = nullptr;
    }
    // The listeners are moved out before the call, so OnRetired is already empty while they run
    // and they are let go afterwards.
    std::exchange(OnRetired, {}).Raise();
}

}  // namespace kw
