#pragma once

#include "engine/core/Json.h"

namespace kw {

// Refuses a level file, in the form that the reader takes, that the reader would turn into a level that cannot be
// played as meant: one that asks for nothing or gives no moves, a value that should be a whole number and is not, a
// board that is too large, empty or of the wrong length, covers off the board, drop groups that drop nothing and
// magnet colours that fall on no magnet. Throws std::runtime_error naming the layer and the reason.
//
// The reader itself takes such files, as forgivingly as ever; whoever plays a level or packs one asks this first.
void CheckLevel(const Json& file);

}  // namespace kw
