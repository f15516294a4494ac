#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

// Pulses its object's scale while it is enabled. Fields: upScale (absolute), p_duration (of each half).
class AnimateScaleUpDown : public Component {
    KW_TYPE(AnimateScaleUpDown, Component);

public:
    void StartAnimation();
    // Leaves the scale where it is.
    void StopAnimation() { mSequence.Kill(); }

protected:
    void OnCreate() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    Vec3 upScale{1.05f, 1.1f, 1};
    float p_duration = 0.48f;
    Vec3 orgScale{1};
    Tween mSequence;
};

}  // namespace kw
