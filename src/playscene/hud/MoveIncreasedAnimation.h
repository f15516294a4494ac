#pragma once

namespace kw {

class Board;

namespace MoveIncreasedAnimation {

// Shows the board's moves left on the counter and to the mascot.
void OnMoveIncreased(const Board& board);

}  // namespace MoveIncreasedAnimation

}  // namespace kw
