#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// A web server on a free port of 127.0.0.1. It sends just what its handler says: ranges are the handler's business.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string range;  // that header's value
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body{};
        std::map<std::string, std::string> headers{};

        // Sends only that much of the body. Then it hangs up, or, if it `stalls`, waits for the server's end.
        std::optional<std::size_t> cutAfter{};
        bool stalls = false;

        // Sends nothing at all, not even the status, until the server's end.
        bool isSilent = false;

        // Sends the body a tenth at a time (a byte at least), each after this pause.
        std::chrono::milliseconds trickle{0};
    };

    // Such a server is trusted only where its `Certificate` is.
    enum class Security { None, SelfSigned, SelfSignedForAnotherHost };

    // Runs on the server's threads.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler, Security security = Security::None);
    ~LoopbackServer();

    // What a static web server answers for a file: 200, or 206 or 416 for a range with an open end.
    static Reply ServeFile(const Request& request, const std::string& content);

    // PEM, empty without security.
    const std::string& Certificate() const;
    int Port() const;
    std::string Url(std::string_view path = "/") const;

    // All so far, oldest first.
    std::vector<Request> Requests() const;

private:
    class Running;

    std::unique_ptr<Running> mRunning;
};

// Polls for at most ten seconds of the wall clock, and says whether the condition came true. A condition that steps
// the game lets it wait for the network, which `StepUntil` would outrun.
[[nodiscard]] bool PollUntil(const std::function<bool()>& condition);

}  // namespace kw
