#pragma once

#include "engine/core/Random.h"
#include "support/TestLevel.h"

namespace kw {

// A short level that no designer would make: any shape, with every item and cover mixed on the board and in its drops.
// It is full, holds a move and has goals that it may or may not be able to meet.
TestLevel RandomLevel(Random& random);

}  // namespace kw
