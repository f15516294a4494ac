/*
 * Moves requests from a work queue through a read to a finished list, on two threads or on the
 * caller's through WorkOnce. One mutex guards both ends and is released during the read itself, so
 * posting and collecting do not wait for a file.
 */
#include "resources/loading/WorkerThreads.h"

#include <sys/prctl.h>
#include <utility>

#include "engine/core/Error.h"
#include "resources/loading/DataRequest.h"

namespace kw {

WorkerThreads::WorkerThreads()
    : mThread(&WorkerThreads::Run, this, "Tolmen Asset Async Load", false),
      mThread2(&WorkerThreads::Run, this, "Tolmen Asset Async Load2", true) {}

WorkerThreads::~WorkerThreads() {
    {
        const Lock lock(mMutex);
        // Set under the lock, or a thread between its check and its sleep could miss the wake-up.
        mIsStop = true;
    }
    mWorkChanged.notify_all();
    mThread.join();
    mThread2.join();
}

void WorkerThreads::Post(std::shared_ptr<DataRequest> request) {
    const Lock lock(mMutex);
    mWorkRequests.push_back(std::move(request));
    // One wake-up could go to the second thread while that is disabled.
    mWorkChanged.notify_all();
}

void WorkerThreads::EnableSecond(bool enabled) {
    const Lock lock(mMutex);
    mSecondEnabled = enabled;
    mWorkChanged.notify_all();
}

bool WorkerThreads::WorkOnce() {
    Lock lock(mMutex);
    if (mWorkRequests.empty()) return false;
    ProcessNext(lock);
    return true;
}

void WorkerThreads::Drain() {
    Lock lock(mMutex);
    // An empty queue is not enough, as the last requests may still be in a read.
    mReadEnded.wait(lock, [this] { return mWorkRequests.empty() && mReadsInProgress == 0; });
}

WorkerThreads::Requests WorkerThreads::TakeFinished() {
    const Lock lock(mMutex);
    Requests finished;
    for (auto& [order, request] : mFinished) finished.push_back(std::move(request));
    mFinished.clear();
    return finished;
}

void WorkerThreads::Run(const char* name, bool isSecond) {
    prctl(PR_SET_NAME, name);
    Lock lock(mMutex);
    for (;;) {
        mWorkChanged.wait(lock, [&] { return mIsStop || (!mWorkRequests.empty() && (mSecondEnabled || !isSecond)); });
        if (mIsStop) return;
        ProcessNext(lock);
    }
}

// A read that throws leaves its request without bytes, which fails the load.
void WorkerThreads::ProcessNext(Lock& lock) {
    std::shared_ptr<DataRequest> request = std::move(mWorkRequests.front());
    mWorkRequests.pop_front();
    // Numbered on leaving the queue: if 1 ends before 0 and both are then collected, 0 still comes
    // first.
    const std::uint64_t order = mTakenCount++;
    // Counted before unlocking, or Drain could take this read for finished.
    ++mReadsInProgress;

    lock.unlock();
    request->mThreadId = std::this_thread::get_id();
    Guarded("reading a package", [&] { request->OnWork(); });
    lock.lock();

    mFinished.emplace(order, std::move(request));
    --mReadsInProgress;
    mReadEnded.notify_one();
}

}  // namespace kw
