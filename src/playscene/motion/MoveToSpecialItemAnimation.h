#pragma once

#include "board/BusyHold.h"
#include "engine/tween/Tween.h"

namespace kw {

class AbstractBlock;
class BlockSpace;

// Pulls a cube or a power-up into the cell where it merges, and recycles it there. Each such item has one of these.
class MoveToSpecialItemAnimation {
public:
    // The board stands still from here until ResetToCycle.
    Tween MoveTo(AbstractBlock& master, BlockSpace& targetCell);
    // For the item's OnBeforeRemove.
    void ResetToCycle();

private:
    BusyHold mMechanicAnimation;
    BusyHold mGravityPause;
};

}  // namespace kw
