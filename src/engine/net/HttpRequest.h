#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kw {

struct HttpResponse {
    bool IsSuccess() const { return status >= 200 && status < 300; }

    int status = 0;
    std::string reason;        // the words after the status code; HTTP/2 has none
    std::string contentRange;  // that header's value, if any
    std::string body;          // empty when it was streamed
};

// One HTTP or HTTPS request, which runs on a thread of its own while its owner polls it; a routine can wait for a
// shared_ptr to it. Redirects are followed, and certificates and host names are always verified, against the system's
// store or the file that SSL_CERT_FILE names. Destroying the request aborts it.
class HttpRequest {
public:
    enum class State {
        Initial,
        InProgress,
        Finished,  // a whole response came, of any status
        Error,     // the transport failed
        Aborted,
        ConnectionTimedOut,
        TimedOut,  // also when nothing came for the silence time-out
    };

    struct Options {
        std::string url{};
        std::optional<std::string> post{};            // without a body it is a GET
        std::vector<std::string> headers{};           // each "Name: value"
        std::chrono::milliseconds connectTimeout{0};  // 0 for the system's own
        std::chrono::milliseconds timeout{0};         // for all of it; 0 for none
        std::chrono::milliseconds silenceTimeout{0};  // once connected, the longest wait for a byte; 0 for none

        // Both run on the request's thread, and fail the request by throwing. The first is told of the final response
        // before any of its body; the second takes that body piece by piece, in place of `HttpResponse::body`.
        std::function<void(const HttpResponse&)> onHead{};
        std::function<void(std::string_view)> onBody{};
    };

    explicit HttpRequest(Options options) : mOptions(std::move(options)) {}

    // Starts the request, or starts it over.
    void Send();

    // Returns promptly, even from a stalled transfer; no callback runs afterwards.
    void Abort();

    // Aborts the request and forgets its outcome.
    void Dispose();

    State GetState() const { return mState; }
    bool IsDone() const { return mState != State::InProgress; }

    // Null unless the request has finished.
    const HttpResponse* Response() const;

    // Why a request that is done has no response; empty when nothing failed.
    std::string_view Error() const;

private:
    class Transfer;

    Options mOptions;
    std::atomic<State> mState = State::Initial;

    // These two belong to the thread while the request is in progress.
    std::optional<HttpResponse> mResponse;
    std::string mError;

    std::jthread mThread;  // last, so that it has ended before the rest goes
};

}  // namespace kw
