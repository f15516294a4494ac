#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Jitters its object, eases it back and then removes itself.
class ShakeAnimation : public Component {
    KW_TYPE(ShakeAnimation, Component);

public:
    enum class Direction { XY, X, Y };

    // `min` and `max` are the distances below and above the rest position.
    void Shake(float duration, float min, float max, Direction direction);

    bool mIsShakedCompleted = false;
};

}  // namespace kw
