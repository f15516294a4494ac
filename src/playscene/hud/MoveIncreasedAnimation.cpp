/*
 * Hands the board's moves left to BoardUiPuzzle together with the level's move goal, with negative
 * numbers raised to 0.
 */
#include "playscene/hud/MoveIncreasedAnimation.h"

#include <algorithm>

#include "board/level/Level.h"
#include "playscene/BoardUiPuzzle.h"

namespace kw::MoveIncreasedAnimation {

void OnMoveIncreased(const Board& board) {
    BoardUiPuzzle::DropMovesLeft(std::max(board.GetMovesLeft(), 0), board.mCurrentLevel.MoveGoal);
}

}  // namespace kw::MoveIncreasedAnimation
