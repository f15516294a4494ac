/*
 * OnGameWonStarted marks the board as won, locks taps and starts PlayWin as the board's work.
 * PlayWin yields its stages one by one, so each begins when the one before has ended: settling,
 * logo, rays, blasts, settling again, the wait for the score bar's stars, and the cleared event.
 * The rays come before the blasts because the rockets they make are among the items to be fired.
 * ResetIfLevelLoaded has to run for each new level, as it renews the goal helper and gives up the
 * tap lock.
 */
#include "playscene/win/WonGameAnimation.h"

#include <memory>
#include <vector>

#include "board/level/Level.h"
#include "board/managers/HintManager.h"
#include "board/managers/LevelManager.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/BrulUITools.h"
#include "foundation/CoroutineTool.h"
#include "items/powerups/RotorRocketItem.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/BoardProgressCtrl.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "playscene/win/RemainingMoves.h"
#include "playscene/win/WonLogoAnimation.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

constexpr float kPauseBeforeLogo = 0.2f;
constexpr float kPauseBeforeBlasts = 0.8f;
constexpr float kSecondsPerSurplusMove = 0.3f;
constexpr float kPauseBeforeCleared = 0.8f;
// Above the middle of the screen, in cells.
constexpr float kLogoHeight = 1.12f;

// The routines below are the board's own work, which ends before the board does.

Routine Settle(Board* board, float pauseAfter) {
    while (board->AreThereActiveAnimations()) co_yield kNextFrame;
    // The board is not looked at again after this pause, so animations that begin during it are
    // not waited for.
    co_yield Seconds(pauseAfter);
}

// The vector is taken by value so that it lives in the routine's frame; a reference to the
// caller's temporary could dangle. The tasks are already running, so waiting in turn takes only as
// long as the slowest.
Routine AwaitAll(std::vector<TaskCoroutine> tasks) {
    for (const TaskCoroutine& task : tasks) co_yield task;
}

Routine ShowLogo(Board* board) {
    const BoardUi* view = board->GetBoardUi();
    if (!view) co_return;
    auto* logo = PrefabPoolExtensions::Spawn<WonLogoAnimation>(view->mBoardCenter.Get(), "Game/WonLogoAnimation");
    if (!logo) co_return;
    logo->Owner().SetPosition({0, BoardFooter::CellWorldSize() * kLogoHeight, -1});

    // A show that is cut short must not keep the level from being cleared.
    const auto isOver = std::make_shared<bool>(false);
    // The flag is shared because the logo calls its second action after this routine has normally
    // ended and its frame is gone.
    const auto end = [isOver] { *isOver = true; };
    // Whichever call comes first ends the wait. In a full show that is the one made when the
    // banner goes, so the last 0.35 seconds of the logo's routine are not waited for.
    logo->StartWonLogo(end, end);
    while (!*isOver) co_yield kNextFrame;
}

// From the top row down, and each on its own.
std::vector<TaskCoroutine> FireSpecialItems(Board& board) {
    const BlockSpaceGrid& grid = board.CurrentBlockSpaceGrid;
    std::vector<TaskCoroutine> blasts;
    for (int y = grid.YLength() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.XLength(); ++x) {
            SpecialItem* item = grid.GetBlockSpace(x, y)->CurrentSpecialItem();
            if (!item) continue;
            item->mCanNotJoinToCombo = true;
            if (auto* rocket = dynamic_cast<RotorRocketItem*>(item)) rocket->AllowBlockFalls();
            blasts.push_back(board.Work().Start(item->StartAutoExplode()));
        }
    }
    return blasts;
}

Routine SpendMovesLeft(Board* board) {
    HintManager::DisableComboHintsParticle();
    std::vector<TaskCoroutine> rays = RemainingMoves::ThrowRays(*board);
    Routine landings = AwaitAll(std::move(rays));
    co_yield std::move(landings);
    // The rays have landed, but the last rocket may still be making its entrance. That takes 0.12
    // + 0.25 + 0.12 = 0.49 seconds, which fits in this pause.
    co_yield Seconds(kPauseBeforeBlasts);

    // The hold is a local of the routine, so it spans both the blasts and the payout below.
    const BusyHold gravityPause = board->IncreaseWaitFallBlocker();
    Routine blasts = AwaitAll(FireSpecialItems(*board));
    co_yield std::move(blasts);
    // These are the moves that found no block to replace. Each earns the same points as a ray, so
    // two of them add 4000 in 0.6 seconds.
    while (board->GetMovesLeft() > 0) {
        board->TriggerMoveIncrease();
        board->TriggerRaiseScore(RemainingMoves::kPointsPerMove);
        co_yield Seconds(kSecondsPerSurplusMove);
    }
}

Routine PlayWin(Board* board) {
    co_yield Settle(board, kPauseBeforeLogo);
    // With no moves and no special items left, the logo and the blasts are skipped and only the
    // stars are waited for.
    if (board->GetMovesLeft() > 0 || board->mCurrentLevel.GetSpecialItemCountInGrid() > 0) {
        board->TriggerGameWonEvents();
        co_yield ShowLogo(board);
        co_yield SpendMovesLeft(board);
        co_yield Settle(board, kPauseBeforeCleared);
    }

    // The scripts know of no other stars than those that the bar has announced by then.
    const Ref<BoardProgressCtrl> scoreBar = LevelManager::SelfInstance()->mStarsBoard;
    while (scoreBar && scoreBar->IsStarComing()) co_yield kNextFrame;

    BrulUI2DParent::CallOnEvent("KITEWAVE_PUZZLE_CLEARED");
    if (BoardUiPuzzle::main && !board->IsRetired()) {
        BrulUITools::SetActiveSelf(BoardUiPuzzle::main->RibbonControl.Get(), true);
    }
}

}  // namespace

// The sequence does not release the tap lock when it ends, so a won board stays locked until the
// next level arrives here.
void WonGameAnimation::ResetIfLevelLoaded() {
    mGoalHelper.emplace(mCurrentLevelManager.mCurrentLevel->CurrentBoard);
    mTapLock.Release();
}

bool WonGameAnimation::AllGoalsDone() {
    return mGoalHelper && mGoalHelper->IsCollectGoalsReached();
}

void WonGameAnimation::OnGameWonStarted() {
    // The local shared pointer keeps the level alive through the event below, even if a handler
    // replaces the current one.
    const std::shared_ptr<Level> level = mCurrentLevelManager.mCurrentLevel;
    if (!level || level->CurrentBoard.IsWinning()) return;
    Board& board = level->CurrentBoard;
    board.mInWinState = true;
    BrulUI2DParent::CallOnEvent("KITEWAVE_PUZZLE_CLEARSTART");
    // A handler of the event may have retired the board, and then there is nothing left to play.
    if (board.IsRetired()) return;

    board.IceSpreadAnimationController.Disable();
    mTapLock = board.IncreaseBlockerCount();
    HintManager::DisableGoalHints();
    HintManager::StopSpecialItemMarks();
    board.Work().Start(CoroutineTool::BoostCoroutine("WonGameAnimation", PlayWin(&board)));
}

}  // namespace kw
