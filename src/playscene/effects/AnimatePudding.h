#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace kw {

// Squashes and stretches its object while it is enabled. Height follows width after a random lag, so that several
// such objects wobble out of step. Fields: kTargetScale, kDuration, playOnce, playNoRandom, ease.
class AnimatePudding : public Component {
    KW_TYPE(AnimatePudding, Component);

public:
    // Starts over from the original scale.
    void StartAnimation();
    // Restores the scale that the object had at first.
    void StopAnimation();

    // Always the shortest lag.
    bool playNoRandom = false;

protected:
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    Routine CoAnimate();

    Vec2 kTargetScale{1.02f, 0.97f};
    // Of the stretch in width; the squash takes half as long.
    float kDuration = 1.2f;
    bool playOnce = false;
    Ease ease = Ease::InOutCubic;
    // Taken on first use, as a script may start it before its creation callback has run.
    std::optional<Vec3> originalScale;
};

}  // namespace kw
