#pragma once

#include "board/BlockType.h"

namespace kw {

// What to build in a cell.
struct BlockDescription {
    BlockType mType = BlockType::Empty;
    // A lawnmower's rotation: 0, 90, 180 or 270.
    int mDegree = 0;
    // The layers that a cactus starts with.
    int mLayerCount = 1;

    bool operator==(const BlockDescription&) const = default;
};

}  // namespace kw
