/*
 * Turns calls on a handle into changes of the motion behind it. The setters and the sequence
 * builders lock the weak pointer, act only while the motion is unfinished, and return a handle to
 * the same motion so that calls chain. Settings go through Configure, timeline edits through
 * Build, and tweens that enter a sequence through Adopt, which also decides what becomes of a
 * tween whose sequence is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/Timeline.h"

namespace kw {
namespace {

// Null for an empty handle too. The returned pointer keeps the motion alive while the caller works
// on it.
std::shared_ptr<Motion> Unfinished(const std::weak_ptr<Motion>& handle) {
    std::shared_ptr<Motion> motion = handle.lock();
    return motion && !motion->IsDone() ? motion : nullptr;
}

template <class Change>
Tween Configure(const std::weak_ptr<Motion>& handle, Change change) {
    // The change runs before this returns, so the setters may capture their parameters by
    // reference and move out of them.
    if (const auto motion = Unfinished(handle)) change(motion->GetSettings());
    return Tween(handle);
}

template <class Change>
Sequence Build(const std::weak_ptr<Motion>& handle, Change change) {
    // The cast is to a reference, so a Sequence handle made around another kind of motion throws
    // std::bad_cast.
    if (const auto motion = Unfinished(handle)) change(dynamic_cast<Timeline&>(*motion));
    return Sequence(handle);
}

// A tween that is offered to a sequence that is gone must not play by itself instead.
template <class Place>
Sequence Adopt(const std::weak_ptr<Motion>& handle, const std::weak_ptr<Motion>& tween, Place place) {
    // A finished or empty tween leaves the sequence as it was. If only the sequence is gone, the
    // tween is killed and Build then finds nothing to change.
    const std::shared_ptr<Motion> motion = Unfinished(tween);
    if (!motion) return Sequence(handle);
    if (!Unfinished(handle)) motion->Kill();
    return Build(handle, [&](Timeline& timeline) { place(timeline, motion); });
}

}  // namespace

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return Configure(mMotion, [&](Motion::Settings& settings) {
        settings.ease = ease;
        settings.overshoot = overshoot;
        settings.curve.reset();
    });
}

Tween Tween::SetEase(Curve curve) const {
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    // NaN fails the comparison as well, so it becomes 0 like a negative delay.
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Configure(mMotion, [&](Motion::Settings& settings) {
        // No passes at all is taken as one. Negative counts go through as they are, kEndlessLoops
        // among them.
        settings.loops = count == 0 ? 1 : count;
        settings.loopType = type;
    });
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.speedBased = speedBased; });
}

Tween Tween::SetSnapping(bool snapping) const {
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.snapping = snapping; });
}

Tween Tween::SetId(std::string id) const {
    return Configure(mMotion, [&](Motion::Settings& settings) {
        settings.textId = std::move(id);
        // Text and object ids displace each other. The target is a separate key and stays.
        settings.objectId.reset();
    });
}

Tween Tween::SetId(const Object& id) const {
    return Configure(mMotion, [&](Motion::Settings& settings) {
        settings.textId.clear();
        settings.objectId = id.InstanceId();
    });
}

Tween Tween::SetTarget(const Object& target) const {
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.target = target.InstanceId(); });
}

Tween Tween::OnComplete(OwnerRef owner, Callback callback) const {
    return Configure(mMotion, [&](Motion::Settings& settings) { settings.onComplete = {owner, std::move(callback)}; });
}

float Tween::Duration() const {
    const auto motion = Unfinished(mMotion);
    return motion ? motion->Duration() : 0;
}

bool Tween::IsDone() const {
    return !Unfinished(mMotion);
}

void Tween::Kill() const {
    // Goes past the check in Unfinished, so the motion is told even when it already counts as
    // done, as it does inside its completion callback.
    if (const auto motion = mMotion.lock()) motion->Kill();
}

void Tween::Complete(TweenCallbacks callbacks) const {
    if (const auto motion = Unfinished(mMotion)) motion->Complete(callbacks);
}

Sequence Sequence::Append(const Tween& tween) const {
    // Append(0) adds no length and is called for the time it returns: on a sequence 2 seconds long
    // the tween starts at 2.
    return Adopt(mMotion, tween.mMotion, [](Timeline& line, auto motion) { line.Insert(line.Append(0), motion); });
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Build(mMotion, [&](Timeline& line) { line.Append(seconds); });
}

Sequence Sequence::AppendCallback(Callback callback) const {
    return Build(mMotion, [&](Timeline& line) { line.Insert(line.Append(0), std::move(callback)); });
}

Sequence Sequence::Join(const Tween& tween) const {
    // Takes the start of the last appended part, not its end. If that part ran from 2 to 5, this
    // tween also starts at 2.
    return Adopt(mMotion, tween.mMotion,
                 [](Timeline& line, auto motion) { line.Insert(line.LastAppendTime(), motion); });
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    return Adopt(mMotion, tween.mMotion, [time](Timeline& line, auto motion) { line.Insert(time, motion); });
}

Sequence Sequence::InsertCallback(float time, Callback callback) const {
    return Build(mMotion, [&](Timeline& line) { line.Insert(time, std::move(callback)); });
}

}  // namespace kw
