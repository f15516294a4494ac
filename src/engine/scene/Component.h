#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Scheduler.h"

namespace kw {

class SceneObject;

// A piece of state and behaviour on a scene object. Override the callbacks as protected members; what they throw is
// logged. The constructor runs for templates too and knows neither its object nor its fields: set up in `OnCreate`.
class Component : public Object {
    KW_TYPE(Component, Object);

public:
    SceneObject& Owner() const { return *mOwner; }

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);

    // True from `OnEnable` until `OnDisable`.
    bool IsActiveAndEnabled() const { return mLive; }

    // Removes this component from its object at the end of the frame, or now. Its memory lasts the frame either way.
    void Destroy();
    void DestroyNow();

    // Runs the routine's first step before it returns. Deactivating the object or destroying the component ends the
    // routine silently; disabling the component does not. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // A delayed call is made even while the object is inactive, but not once the component is destroyed.
    RoutineHandle CallLater(float seconds, std::function<void()> call);
    void CancelDelayedCalls();

protected:
    // Once, when the object is first active; for an instance, after its whole tree and all fields exist.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    // Once, at the start of the frame after the first enabling, and before any of the three frame callbacks.
    virtual void Start() {}
    virtual void PhysicsStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnDisable() {}

    // Only after `OnCreate`. Refs to the component and its object still resolve in here.
    virtual void OnDestroy() {}

    // The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}

    // The program is about to end; the scene is destroyed afterwards.
    virtual void OnQuit() {}

    template <class T>
    static constexpr FrameCallbacks CallbacksOf() {
        using Inherited = void (Component::*)();
        // A protected override cannot be named from here, so "overridden" is "not found to be inherited".
        constexpr bool physicsStep = requires {
            requires std::is_same_v<decltype(&T::PhysicsStep), Inherited>;
        };
        constexpr bool update = requires {
            requires std::is_same_v<decltype(&T::Update), Inherited>;
        };
        constexpr bool lateUpdate = requires {
            requires std::is_same_v<decltype(&T::LateUpdate), Inherited>;
        };
        return {!physicsStep, !update, !lateUpdate};
    }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Scheduler;

    void Invoke(void (Component::*callback)());

    // Runs whichever of the create, enable and disable callbacks the flags now call for.
    void Refresh();
    void RunDestroyCallbacks();

    SceneObject* mOwner = nullptr;
    std::vector<Ref<ScheduledRoutine>> mRoutines;
    bool mEnabled = true;
    bool mCreated = false;
    bool mLive = false;
    bool mStarted = false;
    bool mDying = false;
};

}  // namespace kw
