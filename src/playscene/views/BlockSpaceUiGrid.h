#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace kw {

class BlockSpaceUi;

// The cell views of a board, laid out like its cells.
struct BlockSpaceUiGrid {
    // Null outside the grid.
    BlockSpaceUi* Item(int x, int y) const {
        const bool inside = x >= 0 && x < XLength && y >= 0 && y < YLength;
        return inside ? views[static_cast<std::size_t>(x * YLength + y)].Get() : nullptr;
    }

    int XLength = 0;
    int YLength = 0;
    // Column by column, each from the bottom.
    std::vector<Ref<BlockSpaceUi>> views;
};

}  // namespace kw
