/*
 * Wobbles an object's scale with one tween for the width and a later, faster one for the height.
 * Each start first goes through the stop path, which ends the earlier run and restores the first
 * scale, so runs never build on a half-squashed object.
 */
#include "playscene/effects/AnimatePudding.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

// The shortest must stay first, since playNoRandom takes index 0.
constexpr std::array kLagSeconds{0.12f, 0.15f, 0.2f, 0.42f, 1.f};

}  // namespace

KW_DEFINE_TYPE(AnimatePudding) {
    type.Field("kTargetScale", &AnimatePudding::kTargetScale);
    type.Field("kDuration", &AnimatePudding::kDuration);
    type.Field("playOnce", &AnimatePudding::playOnce);
    type.Field("playNoRandom", &AnimatePudding::playNoRandom);
    type.Field("ease", &AnimatePudding::ease);
}

void AnimatePudding::StartAnimation() {
    StopAnimation();
    StartRoutine(CoAnimate());
}

void AnimatePudding::StopAnimation() {
    // A routine still waiting out its lag would otherwise start the height tween after the stop.
    StopAllRoutines();
    Tweens::Kill(Owner());
    if (!originalScale) originalScale = Owner().LocalScale();
    Owner().SetLocalScale(*originalScale);
}

Routine AnimatePudding::CoAnimate() {
    const int loops = playOnce ? 1 : kEndlessLoops;
    Tweens::Scale(Owner(), Axis::X, kTargetScale.x, kDuration).SetEase(ease).SetLoops(loops, LoopType::Yoyo);

    const int lag = playNoRandom ? 0 : Random::Global().Range(0, static_cast<int>(kLagSeconds.size()));
    co_yield Seconds(kLagSeconds[lag]);

    // Only a playOnce run completes here, and then returns both axes to the original scale.
    // Endless loops never get that far.
    Tweens::Scale(Owner(), Axis::Y, kTargetScale.y, kDuration / 2)
        .SetEase(ease)
        .SetLoops(loops, LoopType::Yoyo)
        .OnComplete(this, [this] { Tweens::Scale(Owner(), *originalScale, kDuration / 2); });
}

}  // namespace kw
