#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace kw {

// What a Tween refers to: the timing that all tweens share. A subclass supplies what moves.
class Motion {
public:
    struct OwnedCallback {
        OwnerRef owner;
        Tween::Callback call;

        void operator()() const;
    };

    struct Settings {
        float duration = 0;
        float delay = 0;
        float overshoot = kDefaultOvershoot;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool speedBased = false;
        bool snapping = false;
        std::optional<Curve> curve;  // in place of the ease
        std::optional<int> target;   // an instance id, like `objectId`
        std::optional<int> objectId;
        std::string textId;
        OwnedCallback onComplete;
    };

    Motion(OwnerRef owner, float duration);
    virtual ~Motion() = default;

    Settings& GetSettings() { return mSettings; }

    bool IsAlive() const { return !mKilled && !mOwner.IsExpired(); }
    bool IsDone() const { return !IsAlive() || mAtEnd; }
    bool IsNested() const { return mNested; }
    bool HasStarted() const { return mStarted; }

    // Of all passes; an endless motion counts one.
    float Duration();

    // These two are for a motion that plays on its own. An error ends it.
    void Advance(float seconds);
    void Complete(TweenCallbacks callbacks);

    virtual void Kill() { mKilled = true; }

    // Hands the motion to a sequence, which fixes its duration and drives it through `Seek` from then on.
    void Nest();

    // Goes to `time` seconds after the delay, in either direction. A negative time is before the start.
    void Seek(double time, TweenCallbacks callbacks);

    // Lets callbacks that have been called be called again on the next pass.
    virtual void Rearm() { mAtEnd = false; }

    // Adds the moments inside this motion at which something starts or ends, given that it starts at `offset`.
    virtual void ListStops(float /*offset*/, std::vector<float>& /*stops*/) const {}

protected:
    // Notes the start value. It can be called again until the motion first runs.
    virtual void Prepare() = 0;

    // How far there is to go, for a speed-based motion.
    virtual float Distance() const = 0;

    // `fraction` is eased, so it can lie outside 0 to 1.
    virtual void Show(float fraction, TweenCallbacks callbacks) = 0;

    OwnerRef mOwner;
    Settings mSettings;

private:
    bool IsEndless() const { return mSettings.loops < 0; }
    float PassDuration() const;
    void FixDuration();
    void Start();
    void ShowPass(double elapsedFraction, TweenCallbacks callbacks);
    void SeekOrDie(double time, TweenCallbacks callbacks);

    double mElapsed = 0;
    int mPass = 0;
    bool mStarted = false;
    bool mAtEnd = false;
    bool mKilled = false;
    bool mNested = false;
};

}  // namespace kw
