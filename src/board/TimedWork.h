#pragma once

#include <concepts>
#include <vector>

#include "engine/tween/Tween.h"
#include "foundation/TaskCoroutine.h"

namespace kw {

// Tasks and tweens that belong to one use of an item, or to one board, and end with it.
//
// Ending is silent: no tween callback and no finished event runs. Only the destructors of the routines' locals and
// parameters do, so that is where holds belong. A routine that is ended from inside runs on to its next co_yield.
class TimedWork : public Tracked {
public:
    ~TimedWork() { End(); }

    // The first step comes in the next frame, as for any task.
    TaskCoroutine Start(Routine routine, float delay = 0);

    // Takes on a tween or a sequence, and hands it back. What is inside a sequence goes with the sequence.
    template <std::derived_from<Tween> T>
    T Play(T tween) {
        Add(tween);
        return tween;
    }
    Sequence NewSequence();

    // Ends all work, and from now on whatever is started.
    void End();
    // Ends all work, and takes new work again.
    void Restart();

private:
    void Add(const Tween& tween);

    std::vector<TaskCoroutine> mTasks;
    std::vector<Tween> mTweens;
    bool mHasEnded = false;
};

}  // namespace kw
