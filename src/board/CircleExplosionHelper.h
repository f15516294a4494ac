#pragma once

#include <map>
#include <vector>

#include "board/BlockSpace.h"

namespace kw::CircleExplosionHelper {

// Every other cell of the board, holes included, sorted into the rings 0 to 9 of a circular blast around `center`.
// Empty rings are left out. Within a ring the cells go column by column, each from the bottom.
std::map<int, std::vector<CellRef>> Calculate(const BlockSpace& center);

}  // namespace kw::CircleExplosionHelper
