#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace kw {

// A change of scale that is authored in a template. It starts over whenever it is enabled, and runs in real time.
class ScaleTween : public Component {
    KW_TYPE(ScaleTween, Component);

public:
    enum class Repeat { Once, Loop, PingPong };

    // The object's local scale.
    void SetValue(Vec3 scale);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Fraction() const;

    Vec3 mFrom{1};
    Vec3 mTo{1};
    float mSeconds = 1;
    float mDelay = 0;
    Ease mEase = Ease::InOutSine;
    Repeat mRepeat = Repeat::Once;

    double mElapsed = 0;
};

}  // namespace kw
