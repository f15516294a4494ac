#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kw {

class Component;
struct ScheduledRoutine;

// Names a started routine or a delayed call. It may be dropped, and may outlive what it names.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsDone() const;

    // Ends the routine silently and runs the destructors of its locals; from inside it, at its next co_yield.
    void Stop() const;

private:
    friend class Scheduler;

    explicit RoutineHandle(Ref<ScheduledRoutine> routine) : mRoutine(routine) {}

    Ref<ScheduledRoutine> mRoutine;
};

// Resumes the routines that components have started, in the order in which they were started.
class Scheduler {
public:
    enum class Job { Routine, DelayedCall };
    enum class Phase { PhysicsStep, Update, EndOfFrame };

    static RoutineHandle Start(Component& host, Routine routine, std::string_view name, Job job);

    // An empty name stops all of the host's jobs of that kind.
    static void Stop(Component& host, Job job, std::string_view name = {});

    static void Run(Phase phase);
    static void Shutdown();

    // Routines and delayed calls that have not ended, for the leak checks of long tests.
    static std::size_t Count();
};

}  // namespace kw
