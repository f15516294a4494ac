/*
 * Runs the coroutines of components a step at a time. Start takes the first step at once; later
 * ones come from Run, which looks for suspensions that are over. Entries belong to gRoutines,
 * while hosts and handles hold a Ref that turns null once the entry expires. A stopped entry stays
 * in the list until the end-of-frame pass, so that indices hold while a pass is running.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace kw {

struct ScheduledRoutine : Tracked {
    Routine routine;
    std::string name;
    std::string_view hostType;
    Scheduler::Job job = Scheduler::Job::Routine;

    Suspension suspension;
    int suspendedInFrame = 0;
    double deadline = 0;
    bool isExecuting = false;

    void Step();
    void Stop();
    bool IsDue(Scheduler::Phase phase) const;
};

namespace {

// A wait that is a whole number of frames long must not lose a frame to rounding.
constexpr double kRoundingSlack = 1e-6;

std::vector<std::unique_ptr<ScheduledRoutine>> gRoutines;

}  // namespace

void ScheduledRoutine::Step() {
    std::optional<Suspension> next;
    isExecuting = true;
    Guarded(name.empty() ? hostType : name, [&] { next = routine.Step(); });
    isExecuting = false;
    // A routine that has ended or failed leaves next empty. One that was stopped during its own
    // step is merely expired so far, and is cleaned up here.
    if (!next || IsExpired()) return Stop();

    suspension = std::move(*next);
    suspendedInFrame = Time::Frame();
    const bool isReal = suspension.wait.kind == Wait::Kind::RealSeconds;
    // Five frames of 0.02 s may add up to slightly less than a wait of 0.1 s; the slack lets the
    // fifth one count.
    deadline = (isReal ? Time::UnscaledNow() : Time::Now()) + suspension.wait.seconds - kRoundingSlack;
}

void ScheduledRoutine::Stop() {
    Expire();
    // A coroutine must not be destroyed while it runs, so Step calls Stop again after the step.
    if (isExecuting) return;
    routine = {};
    suspension = {};
}

bool ScheduledRoutine::IsDue(Scheduler::Phase phase) const {
    using Phase = Scheduler::Phase;
    if (suspension.until) return phase == Phase::Update && suspension.until();

    // A routine that suspends in frame 10 goes on in frame 11 at the earliest, even after a wait
    // of 0 seconds.
    const bool isLaterUpdate = phase == Phase::Update && Time::Frame() > suspendedInFrame;
    switch (suspension.wait.kind) {
        case Wait::Kind::NextFrame: return isLaterUpdate;
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
        case Wait::Kind::PhysicsStep: return phase == Phase::PhysicsStep;
        case Wait::Kind::Seconds: return isLaterUpdate && !(Time::Now() < deadline);
        case Wait::Kind::RealSeconds: return isLaterUpdate && !(Time::UnscaledNow() < deadline);
    }
    return false;
}

bool RoutineHandle::IsDone() const {
    return !mRoutine;
}

void RoutineHandle::Stop() const {
    if (mRoutine) mRoutine->Stop();
}

RoutineHandle Scheduler::Start(Component& host, Routine routine, std::string_view name, Job job) {
    ScheduledRoutine& scheduled = *gRoutines.emplace_back(std::make_unique<ScheduledRoutine>());
    scheduled.routine = std::move(routine);
    scheduled.name = name;
    scheduled.hostType = host.GetType().Name();
    scheduled.job = job;

    std::erase(host.mRoutines, nullptr);
    // Registered before the first step, so that the host can already stop the routine during it.
    host.mRoutines.emplace_back(scheduled);
    scheduled.Step();
    return RoutineHandle(scheduled);
}

void Scheduler::Stop(Component& host, Job job, std::string_view name) {
    if (host.mRoutines.empty()) return;

    // The destructors of a routine's locals may start or stop others.
    for (const Ref<ScheduledRoutine>& scheduled : std::vector(host.mRoutines)) {
        // Stopping one routine may have ended a later one in this copy, hence the null test.
        if (scheduled && scheduled->job == job && (name.empty() || scheduled->name == name)) scheduled->Stop();
    }
    std::erase(host.mRoutines, nullptr);
}

void Scheduler::Run(Phase phase) {
    // Routines started during the pass have had their step.
    for (std::size_t i = 0, count = gRoutines.size(); i < count; ++i) {
        ScheduledRoutine& scheduled = *gRoutines[i];
        if (scheduled.IsExpired()) continue;
        bool isDue = false;
        const bool canGoOn =
            !scheduled.routine.IsOrphaned() && Guarded(scheduled.hostType, [&] { isDue = scheduled.IsDue(phase); });
        if (!canGoOn) {
            scheduled.Stop();
        } else if (isDue && !scheduled.IsExpired()) {
            scheduled.Step();
        }
    }
    if (phase == Phase::EndOfFrame)
        std::erase_if(gRoutines, [](const auto& scheduled) { return scheduled->IsExpired(); });
}

std::size_t Scheduler::Count() {
    return std::ranges::count_if(gRoutines, [](const auto& scheduled) { return !scheduled->IsExpired(); });
}

void Scheduler::Shutdown() {
    // The size is read anew each time, so routines started by those destructors are stopped as
    // well.
    for (std::size_t i = 0; i < gRoutines.size(); ++i) gRoutines[i]->Stop();
    gRoutines.clear();
}

}  // namespace kw
