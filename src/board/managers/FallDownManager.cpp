/*
 * Drives gravity frame by frame with one flag, mIsStarted. StartRunning sets it; each Update then
 * moves blocks down by one cell, refills the columns and keeps the hints off, until a frame
 * without movement clears the flag, turns the hints on and checks for the win. While the fall
 * blocker is held Update returns early but leaves the flag set, so the fall goes on once the hold
 * ends.
 */
#include "board/managers/FallDownManager.h"

#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "board/managers/HintManager.h"
#include "board/managers/LevelManager.h"
#include "foundation/UpdateOrder.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "playscene/views/CrossBoardUi.h"
#include "playscene/win/WonGameAnimation.h"

namespace kw {
namespace {

constexpr float kFallPointWithoutScreen = 0.866f;
// A new item is stacked on the one before it until that has fallen this far.
constexpr float kStackingDepth = 0.2f;
// A drop that builds nothing is drawn again in the next frame, but a level may have no other kind.
constexpr int kMaxFruitlessFrames = 120;

// Each column is walked upwards, so a whole stack follows its lowest item in the same pass.
bool MoveItemsDown(const Board& board) {
    bool moved = false;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        BlockSpace* target = cell->FirstExistingBottomCell;
        // A block moves only into an empty cell that accepts items. A cell with no target below it
        // keeps its block.
        if (!cell->HasBlock() || !target || !target->IsEmpty() || !target->CanItemFallInside()) continue;
        if (cell->HasJail() || !cell->CanItemFallFromThisCell()) continue;

        AbstractBlock& block = *cell->CurrentBlock();
        // GetSpawnHeight reads this flag later in the same Update to tell whether a new item must
        // be stacked on this block.
        block.mIsFalling = true;
        block.AppendFallAnimation(*target);
        target->SetCurrentBlock(&block);
        moved = true;
    }
    return moved;
}

void StartWinIfDue(Board& board) {
    const LevelManager& manager = *board.CurrentLevelManager;
    // A win that is already under way passes as well, even if the goals alone would not give one.
    if (!board.IsWinning() && !manager.WonGameAnimationController->AllGoalsDone()) return;
    if (manager.mCurrentZumiController) manager.mCurrentZumiController->DoWin();
    board.TriggerWonStarted();
}

}  // namespace

KW_DEFINE_TYPE(FallDownManager) {
    type.UpdateOrder(UpdateOrder::kGravity);
}

void FallDownManager::CreateInstance(LevelManager& manager) {
    if (mInstance) return;
    mInstance = SceneObject::Create("FallDownManager", &manager.Owner()).AddComponent<FallDownManager>();
}

void FallDownManager::ResetIfLevelLoaded() {
    if (!mInstance) return;
    const Ref<BoardUiPuzzle> screen = BoardUiPuzzle::main;
    mInstance->mIsStarted = false;
    mInstance->mFruitlessFrames = 0;
    // The height is fetched once for each level and kept, so a change to the screen's fall point
    // shows only after the next reset.
    mInstance->mFallPointY = screen && screen->grid ? screen->grid->mFallPointY : kFallPointWithoutScreen;
}

void FallDownManager::StartRunning(const Board& board) {
    // A call during the filling hold is not remembered, so gravity has to be started again after
    // the hold ends.
    if (mInstance && board.GetBoardUi() && !board.Busy().mFillingBlockerCounter.IsHeld()) mInstance->mIsStarted = true;
}

bool FallDownManager::AreThereMechanicAnimations() {
    const Board* board = LevelManager::CurrentBoard();
    return board && board->Busy().mMechanicAnimation.IsHeld();
}

bool FallDownManager::AreThereActiveAnimations() {
    const Board* board = LevelManager::CurrentBoard();
    return board && board->AreThereActiveAnimations();
}

void FallDownManager::Update() {
    Board* board = LevelManager::CurrentBoard();
    if (!mIsStarted || !board || !board->GetBoardUi() || board->Busy().mFallBlockerCounter.IsHeld()) return;

    board->RotatePerformedEnded();
    // Falling comes before refilling, so a top cell that has just been vacated gets its new item
    // in the same frame.
    const bool fell = MoveItemsDown(*board);
    const Refill refill = RefillColumns(*board);
    const bool moved = fell || refill == Refill::Made;
    // Fruitless draws keep gravity awake for 120 frames in a row; the next one fails this test and
    // the board settles. Any movement sets the count back to 0.
    const bool drawsAgain = !moved && refill == Refill::Fruitless && mFruitlessFrames < kMaxFruitlessFrames;
    mFruitlessFrames = drawsAgain ? mFruitlessFrames + 1 : 0;
    if (moved || drawsAgain) return HintManager::DisableGoalHints();

    // Cleared before the win is started, so that a StartRunning called from there is not undone.
    mIsStarted = false;
    HintManager::EnableGoalHints();
    StartWinIfDue(*board);
}

FallDownManager::Refill FallDownManager::RefillColumns(Board& board) const {
    bool asked = false, made = false;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        if (!cell->mIsFilling || !cell->IsEmpty() || !cell->CanItemFallInside()) continue;
        // A column that has run dry must not keep the board from settling.
        if (!board.mCurrentLevel.CurrentBlockGroups.CanDropIntoColumn(board, cell->X)) continue;

        // From here on the column counts as wanting an item, which sets Fruitless apart from
        // NotAsked if nothing can be built.
        asked = true;
        AbstractBlock* block = board.GetBoardUi()->CreateBlockUiForColumn(*cell);
        if (!block) continue;
        made = true;
        // Lets the next item of this column see that the one below it is new, and stack on it.
        block->mIsFilledNewly = true;
        block->Owner().SetPosition({cell->mFrozenPosition.x, GetSpawnHeight(*cell), cell->mFrozenPosition.z});
        block->AppendFallAnimation(*cell);
    }
    // One new item is enough, even if other columns got nothing.
    if (made) return Refill::Made;
    return asked ? Refill::Fruitless : Refill::NotAsked;
}

float FallDownManager::GetSpawnHeight(const BlockSpace& cell) const {
    // The floor test comes first because a floor cell may have no cell below it to look at.
    const AbstractBlock* below = cell.GetIsFloor() ? nullptr : cell.FirstExistingBottomCell->CurrentBlock();
    if (!below || !below->mIsFalling || !below->mIsFilledNewly) return mFallPointY;
    const float height = below->Owner().Position().y;
    // With a fall point of 5 and cells 0.5 high, a new item below at 4.9 is still above 4.8, so
    // the next one appears at 5.4. Once the lower one is at 4.7, the next starts at 5. This keeps
    // items of one column from overlapping as they enter.
    return height > mFallPointY - kStackingDepth ? height + BoardFooter::CellWorldSize() : mFallPointY;
}

}  // namespace kw
