#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "engine/core/Time.h"

namespace kw {

// How much of a frame may go to making the results of background reads live.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

void SetBackgroundLoadingPriority(LoadingPriority priority);
LoadingPriority GetBackgroundLoadingPriority();

// The share of each frame that the main thread gives to finishing background reads (see `LoadingPriority`).
class LoadingBudget {
public:
    // Whether a read begun in `startFrame` is to be finished now. A headless run decides by frames alone, so that the
    // speed of the disk cannot change it.
    static bool IsDue(int startFrame, bool isRead);

    // Runs `work` and charges its time to this frame.
    static void Spend(const std::function<void()>& work);
};

// Work on a thread of its own, whose result the main thread takes. Its destructor waits for the thread.
template <class Result>
class BackgroundRead {
public:
    template <class Work>
    explicit BackgroundRead(Work work) : mResult(std::async(std::launch::async, std::move(work))) {}

    bool IsDue() const {
        return LoadingBudget::IsDue(mStartFrame,
                                    mResult.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    }

    // Waits if need be, and throws what the work threw. Only once.
    Result Take() { return mResult.get(); }

private:
    int mStartFrame = Time::Frame();
    std::future<Result> mResult;
};

}  // namespace kw
