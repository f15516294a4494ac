/*
 * Plays motions and callbacks at their times within one longer motion. Insert and Append fill the
 * entries and stretch the duration until the start; Prepare then sorts them and lists the moments
 * at which something begins or ends. Show turns the fraction into a time and goes forward from one
 * such moment to the next, or back in one step. Each entry keeps a phase, which tells whether its
 * motion still needs moving, and a passed mark, which keeps callbacks from running twice in one
 * pass.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "engine/core/Math.h"

namespace kw {
namespace {

// Moments this close are one moment: sums of durations rarely agree to the last bit.
constexpr float kTolerance = 1e-5f;

}  // namespace

Timeline::Timeline(OwnerRef owner) : Motion(owner, 0) {
    // Entries have their own eases; the sequence's time runs evenly.
    mSettings.ease = Ease::Linear;
}

void Timeline::Insert(float time, std::shared_ptr<Motion> motion) {
    if (motion.get() == this || motion->IsNested() || motion->HasStarted()) {
        throw std::logic_error("only a new tween can be put into a sequence");
    }
    motion->Nest();
    // The delay becomes part of the start, as Seek counts from after it: time 1, delay 0.5 and
    // duration 2 give 1.5 to 3.5.
    const float start = std::max(time, 0.f) + motion->GetSettings().delay;
    const float end = start + motion->Duration();
    Add({.start = start, .end = end, .motion = std::move(motion), .callback = {}});
}

void Timeline::Insert(float time, Tween::Callback callback) {
    time = std::max(time, 0.f);
    Add({.start = time, .end = time, .motion = nullptr, .callback = {mOwner, std::move(callback)}});
}

float Timeline::Append(float seconds) {
    mLastAppendTime = Length();
    Add({.start = Length(), .end = Length() + std::max(seconds, 0.f), .motion = nullptr, .callback = {}});
    return mLastAppendTime;
}

void Timeline::Add(Entry entry) {
    if (HasStarted()) throw std::logic_error("a sequence cannot grow once it has started");
    mSettings.duration = std::max(mSettings.duration, entry.end);
    // A bare gap only stretches the duration.
    if (entry.motion || entry.callback.call) mEntries.push_back(std::move(entry));
}

void Timeline::Kill() {
    Motion::Kill();
    for (const Entry& entry : mEntries) {
        if (entry.motion) entry.motion->Kill();
    }
}

void Timeline::Rearm() {
    Motion::Rearm();
    for (Entry& entry : mEntries) {
        entry.passed = false;
        if (entry.motion) entry.motion->Rearm();
    }
}

void Timeline::ListStops(float offset, std::vector<float>& stops) const {
    for (const Entry& entry : mEntries) {
        stops.push_back(offset + entry.start);
        if (!entry.motion) continue;
        stops.push_back(offset + entry.end);
        entry.motion->ListStops(offset + entry.start, stops);
    }
}

void Timeline::Prepare() {
    // PlayTo stops at the first entry still to come, so it needs this order; entries with equal
    // starts keep the order of insertion.
    std::ranges::stable_sort(mEntries, {}, &Entry::start);
    ListStops(0, mStops);
    std::ranges::sort(mStops);
}

void Timeline::Show(float fraction, TweenCallbacks callbacks) {
    const float time = Clamp01(fraction) * Length();
    if (time < mTime) {
        RewindTo(time);
        return;
    }
    // Without these stops, a long frame could finish a motion that ends at 3 before running a
    // callback at 2.
    for (auto stop = std::ranges::lower_bound(mStops, mTime); stop != mStops.end() && *stop < time; ++stop) {
        PlayTo(*stop, callbacks);
    }
    PlayTo(time, callbacks);
}

void Timeline::PlayTo(float time, TweenCallbacks callbacks) {
    mTime = time;
    for (Entry& entry : mEntries) {
        if (!IsAlive() || entry.start > time + kTolerance) return;
        const bool audible = callbacks == TweenCallbacks::Run && !entry.passed;
        if (!entry.motion) {
            // Marked first, so a callback that completes this timeline does not run again.
            entry.passed = true;
            if (audible) entry.callback();
        } else if (entry.phase != Phase::Behind) {
            const bool ends = entry.end <= time + kTolerance;
            // Infinity brings the motion to its end, all loops included, whatever the rounding.
            const double local = ends ? std::numeric_limits<double>::infinity() : std::max(time - entry.start, 0.f);
            entry.motion->Seek(local, audible ? TweenCallbacks::Run : TweenCallbacks::Skip);

            // Set afterwards: a callback of the motion may complete this timeline, which must then finish the motion.
            entry.phase = ends ? Phase::Behind : Phase::Running;
            entry.passed |= ends;
        }
    }
}

// Last to first, so that of several motions of one value the earliest has the last word.
void Timeline::RewindTo(float time) {
    mTime = time;
    for (Entry& entry : mEntries | std::views::reverse) {
        // Motions that have not begun, or that ended before this time, are left as they are.
        if (entry.phase == Phase::Ahead || entry.end < time) continue;
        entry.phase = time < entry.start ? Phase::Ahead : Phase::Running;
        // A negative time shows the motion's start value.
        entry.motion->Seek(time - entry.start, TweenCallbacks::Skip);
    }
}

}  // namespace kw
