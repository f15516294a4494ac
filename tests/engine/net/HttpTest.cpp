/*
 * Checks requests and resumable downloads against servers on the loopback interface. Each test
 * scripts the server's replies, cut, stalled, slow or redirected, then waits for the work to be
 * done and compares its final state, its text or the file it left. Requests must tell an answer of
 * any status from a failed transfer and from three kinds of time limit. Downloads must end with
 * the right bytes whether or not the server honours a range.
 */
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/net/FileDownload.h"
#include "engine/net/HttpRequest.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSockets.h"
#include "support/TempDir.h"

namespace kw {
namespace {

using namespace std::chrono_literals;
using Reply = LoopbackServer::Reply;
using Received = LoopbackServer::Request;

// The assertion returns from this function only, so on failure the caller still goes on to its own
// checks. It serves requests and downloads alike, as both have IsDone.
void Await(const auto& work) {
    ASSERT_TRUE(PollUntil([&] { return work.IsDone(); }));
}

TEST(HttpRequestTest, TellsAResponseFromATransportErrorAndATimeOut) {
    const TempDir directory;
    Files::Replace(directory / "secret", "secret");
    const std::string fileUrl = "file://" + (directory / "secret").string();
    const LoopbackServer server([&](const Received& request) -> Reply {
        // The request follows this to /new, which the last line answers with 404; that is still a
        // Finished request, since the server did reply.
        if (request.path == "/moved") return {.status = 302, .body = "see there", .headers = {{"Location", "/new"}}};
        if (request.path == "/to-file") return {.status = 302, .headers = {{"Location", fileUrl}}};
        if (request.path == "/broken") return {.body = "half", .cutAfter = 2};
        if (request.path == "/stalled") return {.body = "half", .cutAfter = 2, .stalls = true};
        if (request.path == "/silent") return {.isSilent = true};
        if (request.path == "/trickles") return {.body = "0123456789", .trickle = 200ms};
        return {.status = 404, .body = "no " + request.path};
    });

    // Stands for a server on which a connection is not completed, so only the connect limit can
    // end that request.
    const FullListener full;

    using enum HttpRequest::State;
    // Fields left out of a row are empty or zero. The last row has a NUL inside its address: if it
    // were cut there, the server would answer /cut with 404 and the state would be Finished, not
    // Error.
    const struct {
        std::string url;
        HttpRequest::State state;
        std::string response{};
        std::chrono::milliseconds timeout{};
        std::chrono::milliseconds silence{};
        std::chrono::milliseconds connect{};
    } kCases[] = {
        {server.Url("/moved"), Finished, "404 Not Found: no /new"},
        {server.Url("/broken"), Error},
        {server.Url("/stalled"), TimedOut, "", 500ms},
        // Silence is counted between bytes, so a slow answer that keeps coming is never cut.
        {server.Url("/stalled"), TimedOut, "", 0ms, 500ms},
        {server.Url("/silent"), TimedOut, "", 0ms, 500ms},
        {server.Url("/trickles"), Finished, "200 OK: 0123456789", 0ms, 500ms},
        {full.Url(), ConnectionTimedOut, "", 0ms, 0ms, 500ms},
        {server.Url("/to-file"), Error},
        {fileUrl, Error},
        {server.Url("/cut") + '\0' + "short", Error},
    };
    for (const auto& [url, state, expected, timeout, silence, connect] : kCases) {
        SCOPED_TRACE(url);
        HttpRequest request({.url = url, .connectTimeout = connect, .timeout = timeout, .silenceTimeout = silence});
        request.Send();
        Await(request);
        const HttpResponse* got = request.Response();
        EXPECT_EQ(request.GetState(), state);
        // A failed request offers no response at all, not even the two bytes that arrived from
        // /broken.
        EXPECT_EQ(got ? std::to_string(got->status) + ' ' + got->reason + ": " + got->body : "", expected);
        EXPECT_EQ(request.Error().empty(), state == Finished);
    }
}

// Bytes that make no whole line yet, as those of an encrypted record, keep a request alive as well.
TEST(HttpRequestTest, AHeadThatComesAByteAtATimeIsNoSilence) {
    // Its 18 bytes come 60 ms apart, over a second in all, which is far beyond the limit of 300 ms
    // although no single gap comes near it.
    constexpr std::string_view kSlowLine = "X-Slow: 0123456789";
    TcpListener server(0);
    HttpRequest request(
        {.url = fmt::format("http://{}:{}/", TcpListener::OwnAddress(), server.Port()), .silenceTimeout = 300ms});
    request.Send();
    // The answer starts only when the request's head has arrived whole, up to its empty line.
    ASSERT_TRUE(PollUntil([&] { return server.Received().find("\r\n\r\n") != std::string::npos; }));
    server.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n");
    for (const char byte : kSlowLine) {
        std::this_thread::sleep_for(60ms);
        server.Send(std::string_view(&byte, 1));
    }
    server.Send("\r\n\r\nok");
    Await(request);
    EXPECT_EQ(request.GetState(), HttpRequest::State::Finished) << request.Error();
    EXPECT_EQ(request.Response() ? request.Response()->body : "", "ok");
}

TEST(HttpRequestTest, TrustsOnlyACertificateOfItsStoreThatNamesItsHost) {
    using enum LoopbackServer::Security;
    const TempDir directory;
    const Files::Path store = directory / "trusted.pem";
    const struct {
        LoopbackServer::Security security;
        bool isTrusted;
        HttpRequest::State state;
        std::string error{};
    } kCases[] = {
        {SelfSigned, true, HttpRequest::State::Finished},
        {SelfSigned, false, HttpRequest::State::Error, "certificate"},
        {SelfSignedForAnotherHost, true, HttpRequest::State::Error, "127.0.0.1"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(&test - kCases);
        const LoopbackServer server(
            [](const Received& request) { return Reply{.body = request.method + request.body}; }, test.security);
        // The store gets the certificate of this round's server in every row, and only the
        // variable decides whether it is consulted. If the variable stayed set, the second row
        // would succeed, so it is removed after each round.
        Files::Replace(store, server.Certificate());
        if (test.isTrusted) ::setenv("SSL_CERT_FILE", store.c_str(), 1);
        HttpRequest request({.url = server.Url("/"), .post = "secret"});
        request.Send();
        Await(request);
        ::unsetenv("SSL_CERT_FILE");

        EXPECT_EQ(request.GetState(), test.state);
        EXPECT_EQ(request.Response() ? request.Response()->body : "",
                  test.state == HttpRequest::State::Finished ? "POSTsecret" : "");
        EXPECT_NE(request.Error().find(test.error), std::string_view::npos) << request.Error();
        // The check of the certificate comes before the request is sent, so on failure the posted
        // text never reaches the server.
        EXPECT_EQ(server.Requests().size(), test.state == HttpRequest::State::Finished ? 1u : 0u);
    }
}

class FileDownloadTest : public testing::Test {
protected:
    FileDownloadTest() {
        // Counting numbers make almost every stretch of the content different, so a part that is
        // missing, doubled or misplaced shows. The NUL after each would expose code that treats
        // the bytes as a C string.
        for (int number = 0; mContent.size() < 200'000; ++number) mContent += std::to_string(number) + '\0';
    }

    TempDir mDirectory;
    // Initialised from mDirectory, which must therefore be declared before it.
    Files::Path mFile = mDirectory / "package";
    std::string mContent;
};

TEST_F(FileDownloadTest, StopsPromptlyWhileStalledAndResumesToTheSameBytes) {
    constexpr std::size_t kHalf = 100'000;
    const LoopbackServer server([&](const Received& request) -> Reply {
        if (request.path == "/stalls") return {.body = mContent, .cutAfter = kHalf, .stalls = true};
        return request.path == "/ranges" ? LoopbackServer::ServeFile(request, mContent) : Reply{.body = mContent};
    });
    for (const char* path : {"/ranges", "/ignores-ranges"}) {
        SCOPED_TRACE(path);
        // Otherwise the second round would begin with the finished file of the first.
        std::filesystem::remove(mFile);
        std::optional<FileDownload> download(std::in_place, server.Url("/stalls"), mFile);
        ASSERT_TRUE(PollUntil([&] { return download->Size() == kHalf; }));
        const auto stoppedAt = std::chrono::steady_clock::now();
        // The destructor has to break off a transfer that is waiting for bytes which will not
        // come.
        download.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, 2s);

        Await(download.emplace(server.Url(path), mFile));
        // The offset is the size of the file left behind. The second path answers with the whole
        // content all the same, so the download must start the file afresh; appending would give
        // half as much again.
        EXPECT_EQ(server.Requests().back().range, "bytes=100000-");
        EXPECT_EQ(download->GetState(), FileDownload::State::Complete);
        EXPECT_EQ(download->Size(), mContent.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print 200,000 bytes.
        EXPECT_TRUE(Files::ReadText(mFile) == mContent);
    }
}

TEST_F(FileDownloadTest, AppendsNothingButThePartThatItAskedFor) {
    using enum FileDownload::State;
    const auto part = [](const char* range, std::optional<std::size_t> cutAfter = {}) {
        return Reply{.status = 206, .body = "rest", .headers = {{"Content-Range", range}}, .cutAfter = cutAfter};
    };
    // The file starts as "begun", five bytes, so the request asks for what follows from byte 5. A
    // 416 means that nothing does, and the file counts as complete. A 200 is the whole file, here
    // an empty one, and replaces what was there. A 206 is appended only if its range starts at 5;
    // the last row does, breaks off after two bytes and keeps them, so that a later try could go
    // on from byte 7.
    const struct {
        Reply reply;
        FileDownload::State state;
        std::string file;
    } kCases[] = {
        {{.status = 416, .body = "beyond the end"}, Complete, "begun"},
        {{.status = 404, .body = "gone"}, Refused, "begun"},
        {{.status = 200}, Complete, ""},
        {part("bytes 0-3/9"), Failed, "begun"},
        {part("bytes 50-53/54"), Failed, "begun"},
        {part("bytes 5-8/9", 2), Interrupted, "begunre"},
    };
    for (const auto& test : kCases) {
        const LoopbackServer server([&](const Received&) { return test.reply; });
        Files::Replace(mFile, "begun");
        const FileDownload download(server.Url(), mFile);
        Await(download);
        EXPECT_EQ(download.GetState(), test.state) << "case " << &test - kCases;
        EXPECT_EQ(Files::ReadText(mFile), test.file) << "case " << &test - kCases;
    }
    // A file that cannot be opened is reported by the constructor, not through a state.
    EXPECT_THROW(FileDownload("http://127.0.0.1:1/", mDirectory / "missing/package"), std::runtime_error);
}

}  // namespace
}  // namespace kw
