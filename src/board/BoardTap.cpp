// The half of Board that answers taps and hits.

#include <optional>
#include <utility>

#include "board/Board.h"
#include "board/blocks/SolidColorItem.h"
#include "board/goals/CollectGoal.h"
#include "board/level/Level.h"
#include "engine/core/Time.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/views/BoardUi.h"

namespace kw {
namespace {

bool HoldsCube(const BlockSpace& cell) {
    // HasBlock must come first, because the second half dereferences the item.
    return cell.HasBlock() && BlockTypeExtension::IsSolidColorBlockType(cell.CurrentBlock()->AsBlockType());
}

// A jail shields whatever it holds from the neighbours, but only gives way to them over a cube.
bool CheckIfJailDestroyBySolidColor(BlockSpace& cell) {
    if (!cell.HasJail()) return false;
    // Over anything but a cube the jail keeps its layer, yet the result is still true: the
    // neighbour's hit is used up either way.
    if (HoldsCube(cell)) cell.RemoveJailLayer();
    return true;
}

}  // namespace

bool Board::CheckIfJailDestroyNeeded(BlockSpace* cell) {
    if (!cell || !cell->HasJail()) return false;
    cell->RemoveJailLayer();
    return true;
}

bool Board::CheckIfBubbleDestroyNeeded(const BlockSpace& cell) {
    // Only answers the question; ExplodeCell removes the layer. A bubble gives way over a cube or
    // a power-up, a bag only over a cube.
    return cell.HasBubble() && (HoldsCube(cell) || cell.CurrentSpecialItem());
}

bool Board::CheckIfBinaryBagDestroyNeeded(const BlockSpace& cell) {
    return cell.HasBag() && HoldsCube(cell);
}

void Board::UserPerfomedTouchOnCell(BlockSpace* cell) {
    // These cases are dropped without a reaction, while a refused tap on an item plays its
    // wrong-move animation. TryTap relies on the item check here. After a successful tap the cell
    // may be empty, so the item is not touched again.
    if (IsUserOutOfMoves() || !cell || &cell->CurrentBoard() != this || !cell->HasBlock()) return;
    if (!TryTap(*cell)) cell->CurrentBlock()->PlayWrongMoveAnimation();
}

std::optional<MatchGroup> Board::GetMatch(BlockSpace* tappedBlockSpace) {
    if (!tappedBlockSpace || !tappedBlockSpace->HasBlock()) return std::nullopt;
    return tappedBlockSpace->CurrentBlock()->IsSpecialItem() ? MatchCalculator::GetCombo(*tappedBlockSpace)
                                                             : MatchCalculator::GetSolidMatch(*tappedBlockSpace);
}

bool Board::TryTap(BlockSpace& cell) {
    const AbstractBlock& block = *cell.CurrentBlock();
    // An item that was already hit in this frame cannot be tapped in the same frame.
    if (block.mLatestExplode == Time::Frame() || !block.CanBeTapped()) return false;
    std::optional<MatchGroup> group = GetMatch(&cell);
    if (!group) return false;

    // A move is attempted, even if it turns out to be a wrong one.
    mCurrentLevel.ResetTurnDataForBlockGroups();
    // Must come before TriggerMoveIncrease, as RotatePerformedEnded lets items turn only when the
    // moves left have dropped below this value.
    mLastestTriggeredRotateMovesLeft = GetMovesLeft();

    if (block.IsSpecialItem()) {
        TriggerMoveIncrease();
        // When no combo comes about, the tapped power-up goes off alone. The move counts in both
        // cases, whatever ExplodeCell returns.
        if (!TryMergeCombo(*group)) ExplodeCell(&cell);
        return true;
    }
    // A group that cannot explode costs no move, and the false result triggers the wrong-move
    // animation.
    if (group->mCanMatchExplode) TapCubes(*group);
    return group->mCanMatchExplode;
}

void Board::TapCubes(MatchGroup& group) {
    TriggerMoveIncrease();
    // HitNeighbours adds to the group's score during this loop, so the score can be raised only
    // after it. Ice hits are recorded here too, which is why the spread follows.
    for (BlockSpace* member : group.mMatchedCells) ExplodeCell(member, &group);
    TriggerRaiseScore(group.mScore);
    TriggerIceSpreadEvents();
    ExplodeEnded();
}

bool Board::TryMergeCombo(const MatchGroup& group) {
    BoardUi* view = GetBoardUi();
    // Each false result comes before anything has changed, so the caller can still explode the
    // tapped cell.
    if (!group.mCanGenerateCombo || !view) return false;
    const AbstractBlock* windBall = group.GetFirstWindBall();
    BlockSpace& target = windBall ? *windBall->CurrentBlockSpace() : *group.mClickedCell;
    SpecialItem* combo = view->CreateComboItem(group.mComboType, target.mFrozenPosition, windBall);
    if (!combo) return false;

    auto& merged = dynamic_cast<IComboSpecialItem&>(*combo);
    BusyHolds closedCells;
    // The cells stay closed to falling items until the holds end. The combo item takes them over,
    // so they outlast this routine.
    for (BlockSpace* member : group.mMatchedCells) closedCells.push_back(member->RejectsFallInside());
    merged.SetComboGroup(std::move(closedCells));

    Tween lastFlight;
    for (BlockSpace* member : group.mMatchedCells) {
        member->RemoveBubbleLayer();
        member->RemoveJailLayer();
        member->RemoveBinaryBagLayer();
        // Removing a layer may count a goal and so let a script retire the board. The cells are
        // then empty and the power-up read below would be null. The result is true because the
        // move has been used.
        if (mIsRetired) return true;

        SpecialItem& powerUp = *member->CurrentSpecialItem();
        merged.AddScore(powerUp.GetScore());
        powerUp.DisplayComboHintParticle(false);
        member->SetCurrentBlock(nullptr);
        // Each flight replaces the one before, so the explosion is handed the flight of the last
        // member.
        lastFlight = powerUp.MoveToComboItem(target);
    }
    // The loop has emptied the member cells, so the combo is placed only now; placed earlier, it
    // would be cleared from the target cell.
    target.SetCurrentBlock(combo);
    // Runs as the board's work, so Retire ends it.
    mWork.Start(combo->StartAutoExplode(lastFlight));
    return true;
}

bool Board::ExplodeCell(BlockSpace* cell, MatchGroup* group) {
    if (!cell || !cell->HasBlock()) return false;
    AbstractBlock& block = *cell->CurrentBlock();
    // Read before the hit, because the neighbours are asked about this colour after the item has
    // gone.
    const MatchColorType color = block.GetMatchType();

    if (CheckIfBubbleDestroyNeeded(*cell)) cell->RemoveBubbleLayer();
    if (CheckIfBinaryBagDestroyNeeded(*cell)) cell->RemoveBinaryBagLayer();
    // Retirement is checked on both sides of the hit, since removing a layer and TryExplode can
    // each lead to it. An item that withstands the hit stays in its cell.
    if (mIsRetired || !block.TryExplode() || mIsRetired) return false;

    RemoveItem(block, group);
    cell->SetCurrentBlock(nullptr);
    // A hit without a group ends here. Neighbours are hit that way, so a tap reaches one cell
    // beyond the group and no further by this route.
    if (!group) return true;

    // The clicked cell is the first member, so the power-up stands there before the other cubes fly in.
    if (group->mCanGenerateSpecialItem && cell == group->mClickedCell) PlaceSpecialItem(*group);
    HitNeighbours(*cell, color, *group);
    return true;
}

void Board::RemoveItem(AbstractBlock& block, const MatchGroup* group) {
    const CollectGoal goal = CollectGoalExtension::AsCollectGoal(&block);
    if (group && group->mCanGenerateSpecialItem) {
        dynamic_cast<SolidColorItem&>(block).MoveToSpecialItem(*group->mClickedCell);
        // Merging cubes count even beyond their goal's target.
        CollectInstantly(goal);
    } else if (CanBeCollectGoal(goal) && block.CanBeCollectedWithAnimation()) {
        // Counted as the flight starts, not when it lands. With 9 of 10 collected, this item makes
        // it 10, and the next one in the same blast explodes instead of flying.
        CurrentBoardItemsCounter.IncreaseGoalCount(goal);
        block.StartCollect(GetGoalUi(goal));
    } else {
        block.StartExplode();
        // Covers an item that is still needed but cannot fly to its goal.
        CollectInstantlyIfNeeded(goal);
    }
}

void Board::PlaceSpecialItem(const MatchGroup& group) {
    BoardUi* view = GetBoardUi();
    BlockSpace& cell = *group.mClickedCell;
    SpecialItem* powerUp =
        view ? view->CreateSpecialItem(group.mSpecialItemType, group.mClickedMatchType, cell) : nullptr;
    if (!powerUp) return;
    powerUp->StartAnimation();
    cell.SetCurrentBlock(powerUp);
    powerUp->PlaySpecialItemCreationAnimation();
}

void Board::HitNeighbours(const BlockSpace& cell, MatchColorType color, MatchGroup& group) {
    for (BlockSpace* neighbour : CurrentBlockSpaceGrid.AroundWithoutCorners(cell)) {
        if (!neighbour->HasBlock()) continue;
        AbstractBlock& block = *neighbour->CurrentBlock();
        // Set before the tests below, so a neighbour that is not hit gets the direction too.
        block.mExplodedByComingFrom = cell.GetDirectionTo(neighbour);

        if (!block.CanExplodeDueToExplodeInNeigbour(color)) continue;
        // Members of the group get their own hit from TapCubes; without this test they would be
        // hit twice.
        if (block.mMasterExplode == Time::Frame() || group.Contains(*neighbour)) continue;
        if (CheckIfJailDestroyBySolidColor(*neighbour)) continue;

        ExplodeCell(neighbour);
        // An item that has left its cell adds its score once. One that is still there adds it only
        // if it scores on each try and may do so this turn. A group score of 50 and a neighbour
        // worth 10 give 60, which TapCubes raises at the end.
        if (!block.CurrentBlockSpace() ||
            (block.CanGenerateScoreOnEachTryExplode() && block.CanGenerateScoreThisTurn())) {
            group.mScore += block.GetScore();
        }
    }
}

}  // namespace kw
