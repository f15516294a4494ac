#pragma once

#include "board/BlockSpaceGrid.h"

namespace kw {

// Shows an idle player a move, by letting the cubes of a group wiggle.
class SuggestMoveBlocksAnimation {
public:
    // Shows nothing while a booster is armed.
    void OnSuggestMoveBlocks(BlockSpaceGrid::Cells cells);

    // A suggestion is showing, and is repeated at short intervals.
    bool mIsSuggestMoveState = false;
};

}  // namespace kw
