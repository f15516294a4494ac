#pragma once

#include "engine/core/Json.h"

namespace kw {

// Refuses a level file, in the form that the reader takes, that the reader would turn into a level that cannot be
// played as meant, or would not read at all: one that asks for nothing or gives no moves, a map key that the reader
// does not know, a value that should be a whole number and is not, a board that is too large, empty or of the wrong
// length, covers off the board, drop groups that drop nothing or whose condition the reader would not read as written,
// magnet colours that fall on no magnet, and a start of fixed tiles without a move. Throws std::runtime_error naming
// the layer and the reason.
//
// The game reads such files as forgivingly as ever, but for the conditions that it cannot take apart; the packer asks
// this, so that the maker of a level hears of its mistakes.
void CheckLevel(const Json& file);

// Refuses a goal of 0 or less beside goals that ask for something: the goals panel would show it as met before the
// first move. Only the packer asks this; the game reads such a goal as the file gives it.
void CheckGoalsAreOpen(const Json& file);

}  // namespace kw
