/*
 * Keeps the handles of started tasks and tweens so that one call can stop them; finished ones are
 * swept out whenever another is added.
 */
#include "board/TimedWork.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace kw {

TaskCoroutine TimedWork::Start(Routine routine, float delay) {
    // A task that never starts still takes subscriptions, and keeps nothing that the routine was given.
    if (mHasEnded) return TaskCoroutine(Routine(), false, 0);

    std::erase_if(mTasks, [](const TaskCoroutine& earlier) { return earlier.IsDone(); });
    return mTasks.emplace_back(std::move(routine), delay);
}

Sequence TimedWork::NewSequence() {
    return Play(Tweens::NewSequence(this));
}

void TimedWork::End() {
    mHasEnded = true;
    // Each list is emptied before its work is stopped, and the flag is already set, so a
    // destructor that starts new work here is refused and cannot disturb the loop.
    for (const Tween& tween : std::exchange(mTweens, {})) tween.Kill();
    for (const TaskCoroutine& task : std::exchange(mTasks, {})) task.Abort();
}

void TimedWork::Restart() {
    End();
    mHasEnded = false;
}

void TimedWork::Add(const Tween& tween) {
    if (mHasEnded) return tween.Kill();
    std::erase_if(mTweens, [](const Tween& earlier) { return earlier.IsDone(); });
    mTweens.push_back(tween);
}

}  // namespace kw
