#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kw {

// Writes a record's files on a thread of its own, so that no frame waits for the disk. Writes end in the order of
// their posting. One that has not begun when a newer one is posted is dropped: the newer holds all that it would have
// written. To be called from one thread.
class SaveWriter {
public:
    // Writes the files, and throws what stopped it.
    using Write = std::function<void()>;

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Does the waiting write first.
    ~SaveWriter();

    void Post(Write write);

    // Waits until every posted write has ended.
    void Wait();

    // An error that did not stop the write that is running, as when one of two copies could not be written. Called from
    // within a write; it is reported with the others.
    void Report(std::string error);

    // The errors of the writes that failed since the last call, in their order.
    std::vector<std::string> TakeErrors();

    // Whether the last write to end failed; false before any has ended.
    bool HasFailed() const;

private:
    using Lock = std::unique_lock<std::mutex>;

    void Run();
    // Takes the waiting write and does it without the lock.
    void WriteNext(Lock& lock);

    mutable std::mutex mMutex;  // guards everything but the thread; never held during a write
    std::condition_variable mWorkChanged;
    std::condition_variable mWriteEnded;
    std::optional<Write> mWaiting;
    bool mIsWriting = false;
    bool mHasFailed = false;
    bool mIsStop = false;
    std::vector<std::string> mErrors;

    std::thread mThread;  // started by the first write
};

}  // namespace kw
