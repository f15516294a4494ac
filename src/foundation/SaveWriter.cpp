/*
 * Hands writes from the posting thread to a worker through a single slot, mWaiting, guarded by
 * mMutex. Post fills the slot and starts the worker when there is none; Run sleeps until there is
 * a write or a stop, and WriteNext empties the slot and does the write.
 */
#include "foundation/SaveWriter.h"

#include <sys/prctl.h>

#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/Error.h"

namespace kw {

SaveWriter::~SaveWriter() {
    if (!mThread.joinable()) return;
    {
        // Setting the flag under the lock keeps the worker from missing the notice between testing
        // its condition and falling asleep.
        const Lock lock(mMutex);
        mIsStop = true;
    }
    mWorkChanged.notify_one();
    mThread.join();
}

void SaveWriter::Post(Write write) {
    Lock lock(mMutex);
    // Replaces a write that has not begun, which is how the older one is dropped.
    mWaiting = std::move(write);
    if (mThread.joinable()) {
        lock.unlock();
        mWorkChanged.notify_one();
        return;
    }
    try {
        mThread = std::thread(&SaveWriter::Run, this);
    } catch (const std::system_error&) {
        // Without a thread of its own the save is written here rather than waiting for good.
        WriteNext(lock);
    }
}

void SaveWriter::Wait() {
    Lock lock(mMutex);
    mWriteEnded.wait(lock, [this] { return !mWaiting && !mIsWriting; });
}

void SaveWriter::Report(std::string error) {
    const Lock lock(mMutex);
    mErrors.push_back(std::move(error));
}

std::vector<std::string> SaveWriter::TakeErrors() {
    const Lock lock(mMutex);
    return std::exchange(mErrors, {});
}

bool SaveWriter::HasFailed() const {
    const Lock lock(mMutex);
    return mHasFailed;
}

// On a stop, the waiting write is done before the thread ends, so that quitting loses no save.
void SaveWriter::Run() {
    prctl(PR_SET_NAME, "Kitewave Save");
    Lock lock(mMutex);
    for (;;) {
        mWorkChanged.wait(lock, [this] { return mIsStop || mWaiting; });
        if (!mWaiting) return;
        WriteNext(lock);
    }
}

void SaveWriter::WriteNext(Lock& lock) {
    const Write write = std::move(*mWaiting);
    mWaiting.reset();
    // Set before unlocking: the slot is already empty, so Wait would otherwise return during the
    // write.
    mIsWriting = true;

    // The write may call Report, which takes this same mutex.
    lock.unlock();
    std::optional<std::string> error;
    try {
        write();
    } catch (const std::exception& failure) {
        error = ErrorText(failure);
    }
    lock.lock();

    mIsWriting = false;
    // Errors given to Report do not count as a failure here.
    mHasFailed = error.has_value();
    if (error) mErrors.push_back(std::move(*error));
    mWriteEnded.notify_all();
}

}  // namespace kw
