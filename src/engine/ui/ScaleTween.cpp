/*
 * Moves the owner's local scale from one value to another. OnEnable rewinds the clock and shows
 * the start; each later Update adds unscaled time, and Fraction turns the clock into the share of
 * the way that is then eased.
 */
#include "engine/ui/ScaleTween.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(ScaleTween) {
    type.Field("from", &ScaleTween::mFrom);
    type.Field("to", &ScaleTween::mTo);
    type.Field("seconds", &ScaleTween::mSeconds);
    type.Field("delay", &ScaleTween::mDelay);
    type.Field("ease", &ScaleTween::mEase);
    type.Field("repeat", &ScaleTween::mRepeat);
}

void ScaleTween::SetValue(Vec3 scale) {
    Owner().SetLocalScale(scale);
}

void ScaleTween::OnEnable() {
    mElapsed = 0;
    SetValue(mFrom);
}

void ScaleTween::Update() {
    // A finished tween stays enabled, to play again when its object is next activated.
    if (mRepeat == Repeat::Once && mElapsed > mDelay + mSeconds) return;
    mElapsed += Time::UnscaledDelta();
    SetValue(Lerp(mFrom, mTo, Evaluate(mEase, Fraction())));
}

float ScaleTween::Fraction() const {
    if (mElapsed < mDelay) return 0;
    // Keeps the division below from a zero length; such a tween jumps to its end once the delay is
    // over.
    if (mSeconds <= 0) return 1;
    const double passes = (mElapsed - mDelay) / mSeconds;
    if (mRepeat == Repeat::Loop) return std::fmod(passes, 1);
    // Rises and falls in turn: 0.5 passes give 0.5, 1 gives 1, 1.5 gives 0.5 and 2 gives 0.
    if (mRepeat == Repeat::PingPong) return 1 - std::abs(std::fmod(passes, 2) - 1);
    return std::min(passes, 1.0);
}

}  // namespace kw
