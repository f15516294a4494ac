#pragma once

namespace kw {

class Board;

// Gives a board without a move a new one.
namespace ShuffleManager {

// Rearranges the loose items so that two of one colour touch, and returns true; the hints are armed again while they
// fly. When no colour is there twice, it replaces them all by fresh drops and shakes the board. That counts as false,
// as does a board without loose items or without room for a pair, or on which no move has been made yet.
bool TryShuffle(Board& board);

}  // namespace ShuffleManager
}  // namespace kw
