#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace kw {

// Hosts the routines of all tasks, which therefore outlive their item's return to a pool.
class TaskManager : public Component {
    KW_TYPE(TaskManager, Component);

public:
    struct TaskState;

    // The runner, made anew when it is missing. Its destruction ends all tasks without their finished events.
    static TaskManager& Prepare();

private:
    static inline Ref<TaskManager> mInstance;
};

// A handle to a routine on the shared runner. Its first step comes in the frame after the start, or after that frame
// and the delay. Copies name the same task, and dropping every handle does not stop it.
class TaskCoroutine {
public:
    // Names no task; stopping it does nothing.
    TaskCoroutine() = default;

    explicit TaskCoroutine(Routine routine, float delay = 0) : TaskCoroutine(std::move(routine), true, delay) {}
    TaskCoroutine(Routine routine, bool autoStart, float delay);

    explicit operator bool() const { return mTask != nullptr; }
    bool operator==(const TaskCoroutine&) const = default;

    void Start() const;

    // The routine, and any that is nested in it, is never stepped again. The task ends when its current wait does.
    void Stop() const;

    // Ends the task here and now, running the destructors of the routine's locals, and raises no finished event.
    void Abort() const;

    // From the start until the routine ends or fails, or the task is stopped.
    bool IsRunning() const;

    // True once nothing more can come of it, not even its finished event. A routine can `co_yield` a started task.
    bool IsDone() const;

    // Raised once, as the task ends; `manual` when it was stopped or the routine's owner expired. A routine that fails
    // raises nothing.
    Event<bool /*manual*/>& OnFinishedEvents() const;

private:
    std::shared_ptr<TaskManager::TaskState> mTask;
};

}  // namespace kw
