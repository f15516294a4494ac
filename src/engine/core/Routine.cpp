/*
 * Advances a coroutine and those nested in it until one suspends or all are finished. `Step` works
 * from the innermost routine outwards, and a parent resumes only after its nested routine has
 * ended.
 */
#include "engine/core/Routine.h"

#include "engine/core/Error.h"

namespace kw {

// The nested routine goes first, as on a stack: its locals may refer to this one's.
Routine::~Routine() {
    if (!mHandle) return;
    mHandle.promise().mNested = {};
    mHandle.destroy();
}

bool Routine::IsOrphaned() const {
    return mHandle && mHandle.promise().mOwner.IsExpired();
}

std::optional<Suspension> Routine::Step(Nesting nesting) {
    while (mHandle && !mHandle.done() && !IsOrphaned()) {
        promise_type& promise = mHandle.promise();
        if (!promise.mNested) {
            mHandle.resume();
            // Taken out of the promise before rethrowing, so one error is thrown only once.
            if (promise.mError) std::rethrow_exception(std::exchange(promise.mError, nullptr));
            if (!mHandle.done() && !promise.mNested) return std::exchange(promise.mYielded, {});
            continue;
        }

        std::optional<Suspension> suspension;
        if (nesting == Nesting::Seamless) {
            suspension = promise.mNested.Step(nesting);
        } else {
            // If the nested step throws, `suspension` stays empty and the nested routine is
            // dropped below, as a finished one is.
            Guarded("nested routine", [&] { suspension = promise.mNested.Step(nesting); });
        }
        if (suspension) return suspension;
        promise.mNested = {};
        if (nesting == Nesting::Isolated) return Suspension{kNextFrame, nullptr};
    }
    return std::nullopt;
}

}  // namespace kw
