/*
 * Wraps routines so that an exception thrown in a step is logged rather than passed on to whoever
 * steps them. Both public wrappers share one loop and differ only in the logged text and in how
 * nested routines are stepped. The other functions bound a wait from below and hold a routine back
 * while an unload is pending.
 */
#include "foundation/CoroutineTool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgBundleWorker.h"

namespace kw {
namespace {

constexpr float kShortestWait = 0.05f;

// The name and the routine are taken by value because they must live in the coroutine's own frame
// between steps. The format is kept as a bare pointer, so pass a literal.
Routine RunLoggingErrors(const char* errorFormat, std::string name, Routine fn, Routine::Nesting nesting) {
    for (;;) {
        std::optional<Suspension> next;
        try {
            next = fn.Step(nesting);
        } catch (const std::exception& error) {
            FWDebugUtil::LogError(errorFormat, name, ErrorText(error));
        }
        // Empty both when `fn` has ended and when its step threw, so a failed routine is not
        // stepped again.
        if (!next) co_return;
        co_yield std::move(*next);
    }
}

}  // namespace

Wait CoroutineTool::GetWaitForSeconds(float seconds) {
    return Seconds(std::max(kShortestWait, seconds));
}

Routine CoroutineTool::BoostCoroutine(std::string name, Routine fn) {
    return RunLoggingErrors("BoostCoroutine {0} Error : {1}", std::move(name), std::move(fn),
                            Routine::Nesting::Seamless);
}

Routine CoroutineTool::SafeCoroutine(std::string name, Routine fn, Routine::Nesting nesting) {
    return RunLoggingErrors("SafeCoroutine {0} Error : {1}", std::move(name), std::move(fn), nesting);
}

Routine CoroutineTool::WaitForUnloadUnusedAssets() {
    constexpr int kReminderMs = 5000;
    if (!PkgBundleMgr::mPostUnloadUnusedAssets) co_return;

    FWDebugUtil::Log("[CoroutineTool]Waiting for UnloadUnusedAssets");
    for (std::int32_t lastNote = Time::TickCount(); PkgBundleMgr::mPostUnloadUnusedAssets;) {
        co_yield kEndOfFrame;
        // Each note restarts the count, so a long wait logs about every 5 s instead of every
        // frame.
        if (Time::TicksSince(lastNote) > kReminderMs) {
            lastNote = Time::TickCount();
            FWDebugUtil::Log("Waiting for UnloadUnusedAssets long time : activeRequests.Count={0}",
                             PkgBundleWorker::ActiveRequestCount());
        }
    }
}

RoutineHandle CoroutineToolX::X_StartBoostCoroutine(Component& host, const std::string& name, Routine fn) {
    return host.StartRoutine(CoroutineTool::BoostCoroutine(name, std::move(fn)), name);
}

}  // namespace kw
