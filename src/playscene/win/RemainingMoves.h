#pragma once

#include <vector>

#include "foundation/TaskCoroutine.h"

namespace kw {

class Board;

// What becomes of the moves that a winner has not used.
namespace RemainingMoves {

inline constexpr int kPointsPerMove = 2000;

// Throws one ray after another from the moves counter. Each uses up a move and turns a random block into a rocket,
// for as long as there are moves and blocks. A ray's task ends when it lands.
std::vector<TaskCoroutine> ThrowRays(Board& board);

}  // namespace RemainingMoves
}  // namespace kw
