#pragma once

#include "playscene/effects/ShakeAnimation.h"

namespace kw {

// The two distances are UI pixels from the rest position.
struct Jolt {
    float seconds;
    float below;
    float above;
};

// Shakes the board of the play screen. Null without one.
Ref<ShakeAnimation> ShakeBoard(Jolt jolt, ShakeAnimation::Direction direction = ShakeAnimation::Direction::XY);

}  // namespace kw
