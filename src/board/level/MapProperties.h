#pragma once

#include "board/level/TiledValue.h"

namespace kw {

class Level;

// Gives a level its move limit, goals and star scores from the "properties" of its file.
void ReadMapProperties(TiledValue properties, Level& level);

}  // namespace kw
