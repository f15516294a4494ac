#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace kw {

class Animator;
class ParticleSystem;

// The hammer at work. Fields: ExplodeParticle; HittedAnimator, on a child, with the states "idle" and "play".
class Hammer2DBooster : public Component {
    KW_TYPE(Hammer2DBooster, Component);

public:
    // Flies to a world position and swings. `hit` is called as the blow lands.
    Routine PlayIn(Vec3 target, std::function<void()> hit);

private:
    Ref<ParticleSystem> ExplodeParticle;
    Ref<Animator> HittedAnimator;
};

// What crosses the board in a sweep. Field: TrailSmokeParticle.
class AnvilBooster : public Component {
    KW_TYPE(AnvilBooster, Component);

public:
    void PlayTrail();

private:
    Ref<ParticleSystem> TrailSmokeParticle;
};

// The yoyo, which climbs a column.
class YoyoAnvilBooster : public AnvilBooster {
    KW_TYPE(YoyoAnvilBooster, AnvilBooster);

public:
    // The jolt as it meets the top of the screen.
    static void ShakeScreen();
};

// The ray gun's rotor, which crosses a row.
class RotorAnvilBooster : public AnvilBooster {
    KW_TYPE(RotorAnvilBooster, AnvilBooster);

public:
    // The jolt as it meets the right edge of the screen.
    static void ShakeScreen();
};

}  // namespace kw
