#pragma once

#include "board/BusyHold.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class AbstractBlock;
class BlockSpace;

// Flies an item to the cell that a shuffle gave it, and holds the board still meanwhile.
class ShuffleAnimation : public Component {
    KW_TYPE(ShuffleAnimation, Component);

public:
    void DoShuffle(AbstractBlock& item, BlockSpace& toCell);
    // Jumps to the end of the flight.
    void Cancel() { mFlight.Complete(); }

protected:
    void OnDisable() override;

private:
    Tween mFlight;
    BusyHolds mHolds;
};

}  // namespace kw
