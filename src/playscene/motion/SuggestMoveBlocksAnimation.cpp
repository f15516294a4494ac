/*
 * Starts the hint wiggle on the cubes of a suggested group, provided a screen exists and the next
 * tap is a plain move.
 */
#include "playscene/motion/SuggestMoveBlocksAnimation.h"

#include "board/blocks/BlockAnimationController.h"
#include "board/blocks/SolidColorItem.h"
#include "playscene/BoardUiPuzzle.h"

namespace kw {

void SuggestMoveBlocksAnimation::OnSuggestMoveBlocks(BlockSpaceGrid::Cells cells) {
    const Ref<BoardUiPuzzle> screen = BoardUiPuzzle::main;
    if (cells.empty() || !screen || screen->CurrentTouchState() != UserTouchState::Normal) return;

    mIsSuggestMoveState = true;
    for (const BlockSpace* cell : cells) {
        // Cells without a cube or an animator are skipped; the rest of the group still wiggles.
        const auto* cube = dynamic_cast<SolidColorItem*>(cell->CurrentBlock());
        if (!cube || !cube->mBlockAnimator) continue;
        // The hint replaces whatever the cube was playing.
        cube->mBlockAnimator->StopAnimation();
        cube->mBlockAnimator->StartHintAnimation();
    }
}

}  // namespace kw
