#pragma once

#include <memory>
#include <string_view>

#include "board/BlockType.h"

namespace kw {

class BlockGroups;
class BlockSpace;
class Level;

namespace LevelFactory {

// Reseeds the board's generator and reads a level file. Throws for a broken file; null for one that is refused.
std::shared_ptr<Level> BuildLevel(std::string_view representation);

// Empties a cell and writes what is to be built in it. `startGroups` resolves the group placeholders while a level is
// read. A refill passes none, and never changes the cell's kind. Returns false, leaving nothing to build, for a type
// that gives the cell no item.
bool InitBlockSpace(BlockType type, BlockSpace& cell, BlockGroups* startGroups = nullptr);

}  // namespace LevelFactory

}  // namespace kw
