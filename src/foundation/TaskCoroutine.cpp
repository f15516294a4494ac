/*
 * Runs a routine as a task that its handles can start, stop or abort. Handles and wrapper share
 * one TaskState; Start moves the routine into CoCallWrapper, which runs on the TaskManager
 * component. Stop only sets flags, which the wrapper reads before its next step and then reports
 * through `finished`, while Abort drops the handlers and stops the wrapper itself.
 */
#include "foundation/TaskCoroutine.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "foundation/CoroutineTool.h"

namespace kw {

struct TaskManager::TaskState {
    Routine routine;  // until the start; then the wrapper has it, and takes it along however it ends
    RoutineHandle wrapper;
    float delay = 0;
    bool isStarted = false;
    bool isRunning = false;
    bool isStopped = false;
    Event<bool> finished;
};

namespace {

Routine CoCallWrapper(std::shared_ptr<TaskManager::TaskState> task, Routine routine) {
    // Even without a delay the first step waits a frame, which leaves the caller time to subscribe
    // after an automatic start.
    co_yield kNextFrame;
    if (task->delay > 0) co_yield CoroutineTool::GetWaitForSeconds(task->delay);

    while (task->isRunning) {
        if (routine.IsOrphaned()) task->isStopped = true;
        std::optional<Suspension> next = routine.Step();
        if (!next) break;
        co_yield std::move(*next);
    }
    task->isRunning = false;
    // Releases what the routine holds before any handler runs.
    routine = {};

    // Handlers often hold the task's own handle, which would keep both alive for ever.
    const Event<bool> finished = std::exchange(task->finished, {});
    finished.Raise(task->isStopped);
}

}  // namespace

KW_DEFINE_TYPE(TaskManager) {}

TaskManager& TaskManager::Prepare() {
    if (!mInstance) mInstance = SceneObject::Create("TaskManager").AddComponent<TaskManager>();
    return *mInstance;
}

TaskCoroutine::TaskCoroutine(Routine routine, bool autoStart, float delay)
    : mTask(std::make_shared<TaskManager::TaskState>()) {
    mTask->routine = std::move(routine);
    mTask->delay = delay;
    if (autoStart) Start();
}

void TaskCoroutine::Start() const {
    // A second start does nothing, even after the end, because the routine has been moved out.
    if (!mTask || std::exchange(mTask->isStarted, true)) return;
    mTask->isRunning = true;
    mTask->wrapper = TaskManager::Prepare().StartRoutine(CoCallWrapper(mTask, std::move(mTask->routine)), "task");
}

void TaskCoroutine::Stop() const {
    if (!mTask) return;
    mTask->isRunning = false;
    mTask->isStopped = true;
}

void TaskCoroutine::Abort() const {
    if (!mTask) return;
    Stop();
    // An aborted wrapper does not reach its own clean-up, so the handlers, and any handle they
    // hold, are released here.
    mTask->finished.Clear();
    mTask->wrapper.Stop();
}

bool TaskCoroutine::IsRunning() const {
    // The flag stays set if the wrapper ends before its last lines, so the wrapper is asked as
    // well.
    return mTask && mTask->isRunning && !mTask->wrapper.IsDone();
}

bool TaskCoroutine::IsDone() const {
    return !mTask || mTask->wrapper.IsDone();
}

Event<bool>& TaskCoroutine::OnFinishedEvents() const {
    if (!mTask) throw std::logic_error("subscription to a task that does not exist");
    return mTask->finished;
}

}  // namespace kw
