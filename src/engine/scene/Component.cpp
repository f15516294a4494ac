/*
 * Drives a component through its life by a few flags. `Refresh` compares what the flags call for
 * with what has been done and runs the callbacks that are due, so enabling and destroying both go
 * through it. Callbacks run inside `Invoke`, where a std::exception is logged and does not reach
 * the caller.
 */
#include "engine/scene/Component.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

Routine CallAfter(float seconds, std::function<void()> call) {
    co_yield Seconds(seconds);
    call();
}

}  // namespace

KW_DEFINE_TYPE(Component) {
    type.Field("enabled", &Component::mEnabled);
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(mEnabled, enabled) != enabled && mOwner) mOwner->MarkTreeChanged();
    Refresh();
}

void Component::Destroy() {
    Scene::DestroyLater(*this);
}

void Component::DestroyNow() {
    // A callback may destroy its own component again while it is dying.
    if (mDying) return;
    RunDestroyCallbacks();
    Expire();
    mOwner->Discard(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (mDying || !mOwner->IsActive()) return {};
    return Scheduler::Start(*this, std::move(routine), name, Scheduler::Job::Routine);
}

void Component::StopRoutine(std::string_view name) {
    // Routines started without a name have an empty one, so an empty name stops nothing here.
    if (!name.empty()) Scheduler::Stop(*this, Scheduler::Job::Routine, name);
}

void Component::StopAllRoutines() {
    Scheduler::Stop(*this, Scheduler::Job::Routine);
}

RoutineHandle Component::CallLater(float seconds, std::function<void()> call) {
    if (mDying) return {};
    return Scheduler::Start(*this, CallAfter(seconds, std::move(call)), {}, Scheduler::Job::DelayedCall);
}

void Component::CancelDelayedCalls() {
    Scheduler::Stop(*this, Scheduler::Job::DelayedCall);
}

void Component::Invoke(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        LogFailure(std::string(GetType().Name()) + " on " + mOwner->Path(), error);
    }
}

void Component::Refresh() {
    if (!mCreated && !mDying && mOwner->IsActive()) {
        // Set before the callback, so that an `OnCreate` that leads back here does not run twice.
        mCreated = true;
        Invoke(&Component::OnCreate);
    }

    // Worked out after `OnCreate`, which may itself have changed these flags.
    const bool live = mCreated && mEnabled && !mDying && mOwner->IsActive();
    if (live == mLive) return;
    mLive = live;
    if (live && !mStarted) Scene::StartLater(*this);
    Invoke(live ? &Component::OnEnable : &Component::OnDisable);
}

void Component::RunDestroyCallbacks() {
    if (std::exchange(mDying, true)) return;
    // With `mDying` set, this can only switch the component off, so `OnDisable` precedes
    // `OnDestroy`.
    Refresh();
    StopAllRoutines();
    CancelDelayedCalls();
    if (mCreated) Invoke(&Component::OnDestroy);
}

}  // namespace kw
