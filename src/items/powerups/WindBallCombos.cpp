/*
 * Swaps blocks for power-ups while the wind ball's rays land, and sets those power-ups off once
 * the base class says that the rays are done. Each one is remembered with its use number in
 * between, as it may be recycled before its turn. The two combos differ only in the power-up they
 * create and the type they report.
 */
#include "items/powerups/WindBallCombos.h"

#include "board/Board.h"
#include "board/blocks/SolidColorItem.h"
#include "items/powerups/RotorRocketItem.h"
#include "playscene/views/BoardUi.h"

namespace kw {

KW_DEFINE_TYPE(WindBallAndRocketItem) {}
KW_DEFINE_TYPE(WindBallAndBombItem) {}

void WindBallAndRocketItem::OnBlockSpaceChanged() {
    if (mCurrentCell) ArrangeToFrontDecor();
}

void WindBallAndRocketItem::AfterPoolInit() {
    Combo::AfterPoolInit();
    // The object is reused from a pool, so entries of its last use must not fire again.
    mChangedItems.clear();
}

SpecialItem* WindBallAndRocketItem::CreateSpecialItem(BoardUi& view, const BlockSpace& cell) const {
    SpecialItem* rocket = view.CreateRandomRocket(cell.mFrozenPosition);
    if (rocket) dynamic_cast<RotorRocketItem&>(*rocket).AllowBlockFalls();
    return rocket;
}

SpecialItem* WindBallAndBombItem::CreateSpecialItem(BoardUi& view, const BlockSpace& cell) const {
    return view.CreateSpecialItem(SpecialItemType::Bomb, MatchColorType::None, cell);
}

void WindBallAndRocketItem::OnRayReached(BlockSpace& cell) {
    Board& board = GetBoard();
    AbstractBlock& block = *cell.CurrentBlock();
    if (Board::CheckIfBinaryBagDestroyNeeded(cell)) {
        dynamic_cast<SolidColorItem&>(block).PlayCubeExplodeAnimation();
        cell.RemoveBinaryBagLayer();
    }
    // Collecting needs the block as it was, so it comes before the recycling below.
    if (const CollectGoal goal = block.AsGoal(); !board.IsRetired() && board.CanBeCollectGoal(goal)) {
        board.CurrentBoardItemsCounter.IncreaseGoalCount(goal);
        block.StartCollect(board.GetGoalUi(goal));
    }
    if (board.IsRetired()) return;
    block.ReCycledSelf();

    SpecialItem* powerUp = CreateSpecialItem(*board.GetBoardUi(), cell);
    // Also done for null, so that the cell does not keep the recycled block.
    cell.SetCurrentBlock(powerUp);
    if (!powerUp) return;
    powerUp->mCanNotJoinToCombo = true;
    mChangedItems.push_back({powerUp, powerUp->Use()});
}

Routine WindBallAndRocketItem::CoWindBallExplodeCells(std::vector<CellRef>) {
    ReopenGroupCells();
    std::vector<TaskCoroutine> blasts;
    for (const auto& [powerUp, use] : mChangedItems) {
        // Starts them all before waiting for one. A wait inside this loop would fire them one
        // after another.
        if (powerUp && powerUp->IsStillIn(use)) blasts.push_back(powerUp->AutoExplodeAndRecycle());
    }
    for (const TaskCoroutine& blast : blasts) co_yield blast;
}

}  // namespace kw
