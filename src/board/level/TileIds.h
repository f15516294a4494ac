#pragma once

#include "board/level/BlockDescription.h"

namespace kw {

class BlockSpace;

// What the tile ids of a level file stand for.
namespace TileIds {

// A tile of the grid layer or of a drop group. An unknown id is noted in the log and gives Empty.
BlockDescription MapValue(int tileId);

// Whether an id of the grid layer or of a drop group stands for something.
bool IsKnown(int tileId);
// Whether an id of a cover layer stands for a cover.
bool IsCover(int tileId);

// A tile of a cover layer. The id alone says which cover it is, whatever its layer; an unknown one does nothing.
void ApplyCover(int tileId, BlockSpace& cell);

}  // namespace TileIds

}  // namespace kw
