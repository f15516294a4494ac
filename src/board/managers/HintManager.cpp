/*
 * Marks the match groups on the board and decides whether play can go on. While mIsEnabled is set,
 * each Update refreshes the sprites and combo particles and counts the groups; if the board is at
 * rest, Decide uses the counts to shuffle, to report a loss or to end the scanning.
 * FallDownManager switches the scanning off while blocks move and on again when they settle, so a
 * decision that clears the flag holds until the next settle or level.
 */
#include "board/managers/HintManager.h"

#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "board/blocks/SharedSpriteLibrary.h"
#include "board/blocks/SolidColorItem.h"
#include "board/managers/LevelManager.h"
#include "board/managers/ShuffleManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/UpdateOrder.h"
#include "items/powerups/SpecialItem.h"

namespace kw {
namespace {

// Without a board the range is empty, so the loops over it do nothing.
BlockSpaceGrid::Cells CurrentCells() {
    const Board* board = LevelManager::CurrentBoard();
    return board ? board->CurrentBlockSpaceGrid.WalkOnExistings() : BlockSpaceGrid::Cells();
}

void ShowPlain(SolidColorItem& cube) {
    SharedSpriteLibrary::FillSolidColorBlock(*cube.CurrentSpriteRenderer, cube.GetMatchType());
}

// A group that is still arriving keeps the sprites that it has.
void MarkCube(SolidColorItem& cube, const MatchGroup& group) {
    // The plain sprite is set again here, which removes the mark of a cube whose group has become
    // too small for a special item.
    if (!group.mCanGenerateSpecialItem) return ShowPlain(cube);
    if (group.mLeastOneAtFalling) return;
    SharedSpriteLibrary::FillSpecialItemHintSprite(*cube.CurrentSpriteRenderer, cube.GetMatchType(),
                                                   group.mSpecialItemType);
}

}  // namespace

KW_DEFINE_TYPE(HintManager) {
    type.UpdateOrder(UpdateOrder::kHints);
}

void HintManager::CreateInstance(LevelManager& manager) {
    if (!mInstance) mInstance = SceneObject::Create("HintManager", &manager.Owner()).AddComponent<HintManager>();
}

void HintManager::ResetIfLevelLoaded() {
    if (!mInstance) return;
    mInstance->mIsEnabled = true;
    mInstance->mComboHintDisplayerEnabed = true;
    mInstance->mLastedLostCheck = 0;
}

void HintManager::EnableGoalHints() {
    const Board* board = LevelManager::CurrentBoard();
    // A board that is being won stays unmarked, and no shuffle or loss can come from it.
    if (mInstance && board && !board->IsWinning()) mInstance->mIsEnabled = true;
}

void HintManager::DisableGoalHints() {
    if (mInstance) mInstance->mIsEnabled = false;
}

void HintManager::DisableComboHintsParticle() {
    // The flag goes first, so that later passes do not switch the particles on again. It stays off
    // until ResetIfLevelLoaded.
    if (mInstance) mInstance->mComboHintDisplayerEnabed = false;
    for (const BlockSpace* cell : CurrentCells()) {
        if (SpecialItem* powerUp = cell->CurrentSpecialItem()) powerUp->DisplayComboHintParticle(false);
    }
}

// Leaves mIsEnabled alone, so a later pass may mark the cubes again.
void HintManager::StopSpecialItemMarks() {
    for (const BlockSpace* cell : CurrentCells()) {
        if (auto* cube = dynamic_cast<SolidColorItem*>(cell->CurrentBlock())) ShowPlain(*cube);
    }
}

void HintManager::Update() {
    Board* board = LevelManager::CurrentBoard();
    if (!mIsEnabled || !board || !board->GetBoardUi()) return;

    const GroupCounts counts = MarkGroups(*board);
    // Marks are kept up to date even while animations run; only the decision waits for them to
    // end.
    const bool isBusy = board->AreThereActiveAnimations() || board->Busy().mFallBlockerCounter.IsHeld();
    if (!isBusy && !board->mIsGameWon) Decide(*board, counts);
    LevelManager::CheckIfSuggestMoveStateFalse();
}

HintManager::GroupCounts HintManager::MarkGroups(Board& board) const {
    GroupCounts counts;
    for (const MatchGroup& group : board.mMatchCalculator.PopulateAllMatches(board.CurrentBlockSpaceGrid)) {
        // Adds 1 for a group that can explode and 0 for any other.
        counts.explodable += group.mCanMatchExplode;
        // A power-up in a jail is no move for the player, so it does not count.
        counts.tappablePowerUps += group.mClickedCell->CurrentSpecialItem() && !group.mClickedCell->HasJail();
        counts.combos += MarkMembers(group);
    }
    return counts;
}

// True when a member shows the combo hint.
bool HintManager::MarkMembers(const MatchGroup& group) const {
    bool showsCombo = false;
    for (const BlockSpace* cell : group.mMatchedCells) {
        if (cell->HasJail()) continue;
        if (SpecialItem* powerUp = cell->CurrentSpecialItem()) {
            // A skipped power-up leaves the result as it was, so a group whose power-ups are all
            // falling is not counted as a combo.
            if (!mComboHintDisplayerEnabed || powerUp->mIsFalling) continue;
            showsCombo = group.mCanGenerateCombo;
            // Called with false too, which takes away a hint from an earlier pass once the combo
            // is gone.
            powerUp->DisplayComboHintParticle(showsCombo);
        } else if (auto* cube = dynamic_cast<SolidColorItem*>(cell->CurrentBlock()); cube && cube->CanBeMatchable()) {
            MarkCube(*cube, group);
        }
    }
    return showsCombo;
}

void HintManager::Decide(Board& board, const GroupCounts& counts) {
    // Combo groups are among the explodable ones: 4 explodable with 1 combo leaves cube groups, 1
    // with 1 leaves none.
    const bool hasCubeGroup = counts.explodable != counts.combos;
    // A single tappable power-up is enough to prevent a shuffle.
    if (!hasCubeGroup && counts.tappablePowerUps == 0) return ShuffleOrLose(board);
    if (board.IsUserOutOfMoves()) return CheckLoss(board);
    // With only power-ups left the flag stays set, so the board is looked at again in the next
    // frame.
    if (hasCubeGroup) mIsEnabled = false;
}

void HintManager::ShuffleOrLose(Board& board) {
    // One cell that does not accept items is enough to put off the shuffle and the loss; the next
    // pass tests again.
    const bool isOpen =
        std::ranges::all_of(board.CurrentBlockSpaceGrid.WalkOnExistings(), &BlockSpace::CanItemFallInside);
    if (!isOpen || board.Busy().mShuffleBlocker.IsHeld()) return;

    // If the shuffle fails while moves remain, the flag stays set and the next pass tries again.
    if (ShuffleManager::TryShuffle(board)) {
        mIsEnabled = false;
    } else if (board.IsUserOutOfMoves()) {
        // Cleared before the event, so the loss is reported once and not in each following frame.
        mIsEnabled = false;
        board.TriggerGameLostEvents();
    }
}

// It takes two passes in a row, which leaves a frame for whatever the last move has only just set off.
void HintManager::CheckLoss(Board& board) {
    // The exchange stores this frame and gives back that of the previous check. Checks in frames
    // 100 and 101 lose the game, since 100 + 1 is 101; checks in frames 100 and 103 do not, and
    // the second only starts a new pair.
    if (std::exchange(mLastedLostCheck, Time::Frame()) + 1 != Time::Frame()) return;
    mIsEnabled = false;
    board.TriggerGameLostEvents();
}

}  // namespace kw
