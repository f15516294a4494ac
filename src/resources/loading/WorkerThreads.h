#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kw {

class DataRequest;

// The two threads that read package files, with the queue that feeds them and the one that leads back. The second
// takes work only while it is enabled. To be called from one thread, which is the only one that frees requests.
class WorkerThreads {
public:
    using Requests = std::vector<std::shared_ptr<DataRequest>>;

    WorkerThreads();
    // Waits for the reads in progress only; queued ones are dropped.
    ~WorkerThreads();

    void Post(std::shared_ptr<DataRequest> request);
    void EnableSecond(bool enabled);

    // Does the next queued read on the calling thread. False when there is none.
    bool WorkOnce();

    // Waits until everything posted has been read.
    void Drain();

    // The requests that have been read since the last call, in the order of their posting.
    Requests TakeFinished();

private:
    using Lock = std::unique_lock<std::mutex>;

    void Run(const char* name, bool isSecond);
    void ProcessNext(Lock& lock);

    std::mutex mMutex;  // guards everything but the threads; never held during a read
    std::condition_variable mWorkChanged;
    std::condition_variable mReadEnded;
    std::deque<std::shared_ptr<DataRequest>> mWorkRequests;
    std::map<std::uint64_t, std::shared_ptr<DataRequest>> mFinished;  // by the order in which they were taken
    std::uint64_t mTakenCount = 0;
    int mReadsInProgress = 0;
    bool mSecondEnabled = false;
    bool mIsStop = false;

    std::thread mThread;
    std::thread mThread2;
};

}  // namespace kw
