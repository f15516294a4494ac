/*
 * Turns elapsed time into an eased fraction for a subclass to show. Advance adds up time and
 * passes what lies beyond the delay to Seek. The first Seek has the subclass note its start value
 * and fixes the duration; the time is then split into whole passes and a remainder. At the end a
 * motion on its own is killed, while a nested one stays alive so that its sequence can move it
 * back.
 */
#include "engine/tween/Motion.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Math.h"

namespace kw {

void Motion::OwnedCallback::operator()() const {
    if (call && !owner.IsExpired()) Guarded("tween callback", call);
}

Motion::Motion(OwnerRef owner, float duration) : mOwner(owner) {
    mSettings.duration = duration > 0 ? duration : 0;
}

float Motion::Duration() {
    // A speed gives a duration only once the distance is known, and that needs the start value.
    if (mSettings.speedBased && !mStarted) Prepare();
    return PassDuration() * static_cast<float>(std::max(mSettings.loops, 1));
}

void Motion::Advance(float seconds) {
    mElapsed += seconds;
    if (mElapsed >= mSettings.delay) SeekOrDie(mElapsed - mSettings.delay, TweenCallbacks::Run);
}

void Motion::Complete(TweenCallbacks callbacks) {
    if (!mNested && !IsEndless()) SeekOrDie(std::numeric_limits<double>::infinity(), callbacks);
}

void Motion::Nest() {
    mNested = true;
    mSettings.loops = std::max(mSettings.loops, 1);
    if (mSettings.speedBased) Prepare();
    FixDuration();
}

void Motion::Seek(double time, TweenCallbacks callbacks) {
    if (!mStarted && IsAlive()) Start();
    if (!IsAlive()) return;

    const double duration = mSettings.duration;
    const bool atEnd = !IsEndless() && time >= duration * mSettings.loops;
    double passesPlayed = 0;
    if (atEnd) {
        passesPlayed = mSettings.loops;
    } else if (time >= 0) {
        passesPlayed = duration > 0 ? time / duration : 0;
    }
    // With 3 loops of 2 seconds, time 5 gives 2.5 passes: pass 2 at 0.5. Time 6 stays on pass 2,
    // at 1, instead of opening a fourth.
    const int pass = atEnd ? mSettings.loops - 1 : Saturate<int>(passesPlayed);

    // Passes that a long frame skips are played too, so that none of their callbacks is lost. The limit keeps loops
    // of next to no duration from stalling the frame.
    constexpr int kMostPassesAtOnce = 1000;
    for (mPass = std::clamp(mPass, pass - kMostPassesAtOnce, pass); mPass < pass; ++mPass) {
        ShowPass(1, callbacks);
        if (!IsAlive()) return;
        Rearm();
        if (mSettings.loopType == LoopType::Restart) ShowPass(0, TweenCallbacks::Skip);
    }
    ShowPass(passesPlayed - pass, callbacks);

    const bool wasAtEnd = std::exchange(mAtEnd, atEnd);
    if (!atEnd || wasAtEnd || !IsAlive()) return;
    // Killed before the callback runs, so `onComplete` already finds the motion ended.
    if (!mNested) Kill();
    if (callbacks == TweenCallbacks::Run) mSettings.onComplete();
}

float Motion::PassDuration() const {
    const float duration = mSettings.duration;
    // While speed-based, `duration` holds a speed: 10 units at 5 per second take 2 seconds.
    return mSettings.speedBased && duration > 0 ? Distance() / duration : duration;
}

void Motion::FixDuration() {
    mSettings.duration = PassDuration();
    // Cleared, or a second call would divide the distance by seconds.
    mSettings.speedBased = false;
}

void Motion::Start() {
    mStarted = true;
    Prepare();
    FixDuration();
}

void Motion::ShowPass(double elapsedFraction, TweenCallbacks callbacks) {
    const bool backward = mSettings.loopType == LoopType::Yoyo && mPass % 2 == 1;
    const auto t = static_cast<float>(backward ? 1 - elapsedFraction : elapsedFraction);
    const float eased =
        mSettings.curve ? mSettings.curve->Evaluate(t) : Evaluate(mSettings.ease, t, mSettings.overshoot);
    Show(eased, backward ? TweenCallbacks::Skip : callbacks);
}

void Motion::SeekOrDie(double time, TweenCallbacks callbacks) {
    if (!Guarded("tween", [&] { Seek(time, callbacks); })) Kill();
}

}  // namespace kw
