#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace kw {

// Zero leaves the connection to the transport's own limit, and sets no limit to silence.
struct DownloadLimits {
    std::chrono::milliseconds connect{0};  // to make the connection
    std::chrono::milliseconds silence{0};  // between bytes, once connected
};

// A download that goes on from what its file already holds. It is given up only when it breaks the limits, however
// slowly it moves; destroying it stops it promptly. Either way it keeps what has arrived. A server that ignores the
// range gets to rewrite the file, and no other reply than the part that was asked for ever changes it.
class FileDownload {
public:
    enum class State {
        Running,
        Complete,     // also when the server has nothing beyond the file's length
        Refused,      // by the status of `Response`
        Failed,       // no response, or one with the wrong range; see `Error`
        Interrupted,  // the body broke off, or could not be written; see `Error`
        TimedOut,     // it broke a limit; see `Error`
    };

    // Starts at once. Makes the file when it is missing, and throws when it cannot be written.
    FileDownload(std::string url, std::filesystem::path file, DownloadLimits limits = {});

    State GetState() const;
    bool IsDone() const { return mRequest.IsDone(); }

    // The file's length so far.
    std::uint64_t Size() const { return mSize; }

    const HttpResponse* Response() const { return mRequest.Response(); }
    std::string_view Error() const { return mRequest.Error(); }

private:
    void Open(std::ios::openmode mode);
    void TakeHead(const HttpResponse& head);
    void TakeBody(std::string_view piece);

    std::filesystem::path mPath;
    std::ofstream mFile;
    std::atomic<std::uint64_t> mSize;
    bool mIsCopying = false;
    HttpRequest mRequest;  // last: its thread uses the rest
};

}  // namespace kw
