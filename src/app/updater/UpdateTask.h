#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kw {

class FileDownload;

// Something that the update script waits for: a download, or a task that the script ends itself.
class UpdateTask {
public:
    // Runs until it is told otherwise.
    UpdateTask();
    UpdateTask(UpdateTask&&) noexcept;
    UpdateTask& operator=(UpdateTask&&) noexcept;
    ~UpdateTask();

    // Goes on from what the file holds, given the whole file's size, and otherwise starts it afresh. Does not throw:
    // what cannot start is a task that has failed. A download that fails logs one line with its address and why, as
    // does one that breaks the limits of the update configuration. One that ends in any way but whole leaves no empty
    // file behind, and keeps a part that can be resumed.
    static UpdateTask Download(const std::string& url, const std::string& path, std::int64_t size);

    // Also takes over the outcome of a download that has ended.
    bool IsRunning();

    // Only for a download.
    std::optional<std::uint64_t> DownloadedBytes() const;

    // Both stop a download.
    void finished();
    void fireError(std::string text);

    bool hasError() const { return mError.has_value(); }
    std::string errstr() const { return mError.value_or(""); }

private:
    void Fail(std::string text);
    void EndDownload();

    std::string mUrl;
    std::string mPath;
    std::unique_ptr<FileDownload> mDownload;
    std::optional<std::string> mError;
    bool mIsRunning = true;
};

}  // namespace kw
