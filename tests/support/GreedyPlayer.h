#pragma once

namespace kw {

class BlockSpace;
class Board;

// The yardstick of the levels: a player who takes the tap that does most for the goals now, and never looks ahead.
namespace GreedyPlayer {

// Null when the board holds no move.
BlockSpace* ChooseTap(const Board& board);

}  // namespace GreedyPlayer

}  // namespace kw
