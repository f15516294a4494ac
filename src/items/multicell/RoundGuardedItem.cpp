/*
 * Filters hits in two steps. A notice, from a neighbour's blast or a power-up, sets flags about
 * the pending hit; TryExplode then lets the subclass act on them in TakeHit and clears them.
 * RoundPrepare renews the allowance of one ordinary hit.
 */
#include "items/multicell/RoundGuardedItem.h"

#include <algorithm>
#include <utility>

#include "board/Board.h"

namespace kw {

KW_DEFINE_TYPE(RoundGuardedItem) {}

bool RoundGuardedItem::CanExplodeDueToExplodeInNeigbour(MatchColorType color) {
    ForgetNotice();
    return AcceptsNeighbour(color);
}

void RoundGuardedItem::InformToBeExplodedBySpecialItem(std::int64_t idForSpecialItem, Direction) {
    const bool isTooLate = HasStrictNotice() && (mIsExploded || mBeHittedByOneMove <= 0);
    // Compares the moves left now with those at the round's start, so a power-up that lands after
    // the count has changed is skipped.
    const bool isInRound = GetBoard().GetMovesLeft() == mLatestTriggeredMovesLeft;
    const bool isKnown = std::ranges::count(mExplodedBySpecialItemDic, idForSpecialItem) > 0;

    mExplodedBySpecialItem = !isTooLate && isInRound && !isKnown;
    mShouldSkipExplode = !mExplodedBySpecialItem;
    if (mExplodedBySpecialItem) mExplodedBySpecialItemDic.push_back(idForSpecialItem);
}

bool RoundGuardedItem::TryExplode() {
    // The order matters: TakeHit runs only when the item accepts hits and the base class lets this
    // one through.
    const bool givesWay = AcceptsHits() && MultiCellItem::TryExplode() && TakeHit();
    ForgetNotice();
    // The reason of the last hit decides whether the item's own sound plays.
    if (!givesWay) mExplodedByReason = ExplodeReason::None;
    return givesWay;
}

bool RoundGuardedItem::TryCountHit() {
    // The skip flag is tested first, so a skipped hit does not use up the allowance. A counted one
    // takes it from 1 to 0, and the next gets false.
    return !mShouldSkipExplode && std::exchange(mBeHittedByOneMove, 0) > 0;
}

void RoundGuardedItem::RoundPrepare(int movesLeft) {
    mLatestTriggeredMovesLeft = movesLeft;
    mBeHittedByOneMove = 1;
}

void RoundGuardedItem::AfterPoolInit() {
    MultiCellItem::AfterPoolInit();
    ForgetNotice();
    mIsExploded = false;
    mLatestTriggeredMovesLeft = -1;
    mBeHittedByOneMove = 1;
    mExplodedBySpecialItemDic.clear();
}

void RoundGuardedItem::OnBlockUiCreated(Level& level) {
    MultiCellItem::OnBlockUiCreated(level);
    GetBoard().AddExplodeAwake(*this);
    mLatestTriggeredMovesLeft = GetBoard().GetMovesLeft();
}

void RoundGuardedItem::OnBeforeRemove() {
    if (mCurrentLevel) GetBoard().RemoveExplodeAwake(*this);
    // Comes after the deregistration, as it also empties the cells of an item with placeholders.
    MultiCellItem::OnBeforeRemove();
}

}  // namespace kw
