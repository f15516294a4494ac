#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace kw {

class Motion;
class Object;

enum class LoopType { Restart, Yoyo };
inline constexpr int kEndlessLoops = -1;

enum class TweenCallbacks { Run, Skip };

// A handle to a tween made by `Tweens`. It may be copied, dropped or kept for ever: once the tween is done, and on an
// empty handle, every call does nothing. A routine can `co_yield` it.
//
// A tween plays by itself from the next tween phase, reads its start value when it first runs, and is removed when it
// ends. Settings are made before it first runs and before it is put into a sequence.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<Motion> motion) : mMotion(std::move(motion)) {}

    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;

    // `count` passes in all, or kEndlessLoops. With Yoyo every second pass runs backwards.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;

    // Takes the duration as a speed, in units a second.
    Tween SetSpeedBased(bool speedBased = true) const;

    // Rounds the moving coordinates to whole units.
    Tween SetSnapping(bool snapping = true) const;

    // The keys by which `Tweens::Kill` and `Tweens::Complete` find it: one id, a text or an object, and one target.
    Tween SetId(std::string id) const;
    Tween SetId(const Object& id) const;
    Tween SetTarget(const Object& target) const;

    // A callback is not called once `owner` has expired. A later one replaces the earlier. What it throws is logged.
    Tween OnComplete(OwnerRef owner, Callback callback) const;

    // Of all passes, without the delay; an endless tween counts one pass. 0 once it is done.
    float Duration() const;

    // Completed (already while its completion callback runs), killed, or without its owner.
    bool IsDone() const;

    // Stops where it is, calling nothing.
    void Kill() const;

    // Jumps to the end. An endless tween, and one inside a sequence, plays on.
    void Complete(TweenCallbacks callbacks = TweenCallbacks::Run) const;

private:
    friend class Sequence;

    std::weak_ptr<Motion> mMotion;
};

// Tweens and callbacks on one timeline, built before it first runs. Its own ease is Linear unless set.
//
// A tween that is put in belongs to the sequence: it is no longer found by id or target, an endless one makes one pass,
// and if its own object dies the rest plays on. However long a frame is, each callback that it passes is called once,
// in time order and with all tweens at that moment. Callbacks are silent on a backward pass.
class Sequence : public Tween {
public:
    using Tween::Tween;

    // At the end of all that is there so far.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;

    // Together with what was appended last.
    Sequence Join(const Tween& tween) const;

    Sequence Insert(float time, const Tween& tween) const;
    Sequence InsertCallback(float time, Callback callback) const;

    // As for any tween, but the chain stays a sequence.
    Sequence SetId(std::string id) const { return Sequence(Tween::SetId(std::move(id)).mMotion); }
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const {
        return Sequence(Tween::SetLoops(count, type).mMotion);
    }
};

}  // namespace kw
