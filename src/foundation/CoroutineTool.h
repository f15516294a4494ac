#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Scheduler.h"

namespace kw {

// Waits are plain values here: the shared ones are kEndOfFrame, kNextPhysicsStep and Seconds(n).
namespace CoroutineTool {

// Never shorter than 0.05 s.
Wait GetWaitForSeconds(float seconds);

// Runs `fn` so that its nested routines cost no frame. An error is logged under `name` and ends the whole chain.
Routine BoostCoroutine(std::string name, Routine fn);

// Runs `fn`; an error is logged under `name` and ends it.
Routine SafeCoroutine(std::string name, Routine fn, Routine::Nesting nesting = Routine::Nesting::Isolated);

// Ends once no unload of unused assets is pending.
Routine WaitForUnloadUnusedAssets();

}  // namespace CoroutineTool

namespace CoroutineToolX {

RoutineHandle X_StartBoostCoroutine(Component& host, const std::string& name, Routine fn);

}  // namespace CoroutineToolX
}  // namespace kw
