/*
 * Drives the script's web requests through a real HTTP server on loopback. Each test calls `fetch`
 * from Lua, and Heard steps the game until enough entries have been noted. The resulting list then
 * shows the order of begins and outcomes, while the server's own record shows what was really
 * sent.
 */
#include <chrono>

#include "app/net/HTTPWrapMgr.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"

namespace kw {
namespace {

using Reply = LoopbackServer::Reply;

// Both failing paths send only "ha" of "half". The stalled one then keeps the client waiting, and
// other paths echo the method and body.
Reply Answer(const LoopbackServer::Request& request) {
    if (request.path == "/broken") return {.body = "half", .cutAfter = 2};
    if (request.path == "/stalled") return {.body = "half", .cutAfter = 2, .stalls = true};
    return {.status = request.path == "/missing" ? 404 : 200, .body = request.method + request.body};
}

// The script function `fetch` notes each begin and each outcome in the list `heard`.
class ScriptHttpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetGlobal("host", fmt::format("127.0.0.1:{}", mServer.Port()));
        Lua(R"(
            heard = {}
            function fetch(path, post)
                return Tolmen.NetWWWRequest(host .. path, post, function() heard[#heard + 1] = path end,
                    function(request)
                        last = request
                        heard[#heard + 1] = tostring(request.error) .. " " .. tostring(request.dataAsText)
                    end)
            end)");
    }

    // Counts entries, not requests: one that runs to its outcome adds two.
    std::string Heard(int count) {
        EXPECT_TRUE(PollUntil([&] {
            Step();
            return Eval<int>("#heard") >= count;
        }));
        return Lua("unpack(heard)");
    }

    LoopbackServer mServer{Answer};
};

TEST_F(ScriptHttpTest, RequestsRunOneAtATimeInOrder) {
    // A missing or empty post gives a GET.
    EXPECT_EQ(Lua(R"(fetch("/a"), fetch("/b", " é\0z"), fetch("/dropped"), fetch("/missing", ""))"), "0, 1, 2, 3");
    EXPECT_EQ(Heard(1), "/a");
    // Request 0 has begun and still reports its outcome. Request 2 is waiting and vanishes without
    // a begin, and the unknown 99 is ignored.
    Lua("Tolmen.NetStopWWWRequest(0) Tolmen.NetStopWWWRequest(2) Tolmen.NetStopWWWRequest(99)");
    using namespace std::string_literals;
    EXPECT_EQ(Heard(6), "/a, nil GET, /b, nil POST é\0z, /missing, 404 GET"s);
    EXPECT_EQ(mServer.Requests().size(), 3u);
    EXPECT_EQ(Lua("last.bytes, last.dataAsText"), "nil, nil") << "a kept request is disposed";
}

TEST_F(ScriptHttpTest, ATransportFailureIsSentFourTimes) {
    Lua(R"(fetch("/broken", "x"))");
    EXPECT_TRUE(Heard(2).ends_with("\nError nil"));
    EXPECT_EQ(mServer.Requests().size(), 4u);
    EXPECT_EQ(mLog.Count("HTTPRequest.Send retry 3"), 1);
}

TEST_F(ScriptHttpTest, ATimeOutIsNotSentAgain) {
    Lua(R"(fetch("/stalled"))");
    EXPECT_TRUE(Heard(2).ends_with("\nTimedOut nil"));
    EXPECT_EQ(mServer.Requests().size(), 1u);
}

TEST_F(ScriptHttpTest, AnUntrustedCertificateFails) {
    const LoopbackServer secure(Answer, LoopbackServer::Security::SelfSigned);
    SetGlobal("host", secure.Url(""));
    Lua(R"(fetch("/a"))");
    EXPECT_NE(Heard(2).find("certificate"), std::string::npos);
    EXPECT_TRUE(secure.Requests().empty());
}

TEST_F(ScriptHttpTest, CallbacksMayBeNilFailOrDisposeTheirRequest) {
    // Callbacks that are left out raise an error, while explicit nils are accepted.
    EXPECT_NE(LuaError("Tolmen.NetWWWRequest(host, '')").find("Converter : bad function"), std::string::npos);
    EXPECT_EQ(Lua("Tolmen.NetWWWRequest(host, '', nil, nil)"), "0");
    // The first request is disposed as it begins, so its stall holds up nothing. In the second,
    // the failing begin callback does not stop the request, whose answer "GET" has 3 bytes,
    // counted from 0.
    Lua(R"(
        Tolmen.NetWWWRequest(host .. "/stalled", "", HTTPRequest.Dispose, function(r) heard[1] = r.error end)
        Tolmen.NetWWWRequest(host, "", function() error("boom") end, function(r)
            heard[2], heard[3] = r.bytes.Length, string.char(r.bytes[0])
        end))");
    EXPECT_EQ(Heard(3), "No Exception, 3, G");
    EXPECT_EQ(mLog.TakeErrors("boom"), 1);
}

TEST_F(ScriptHttpTest, DestroyAndQuitAbortAStalledRequestWithoutACallback) {
    const auto start = std::chrono::steady_clock::now();
    Lua(R"(fetch("/stalled") fetch("/dropped"))");
    Heard(1);
    HTTPWrapMgr::Destroy();
    // Numbering goes on after Destroy: 0 and 1 were used, so these are 2 and 3.
    EXPECT_EQ(Lua(R"(fetch("/a"), fetch("/stalled"))"), "2, 3");
    EXPECT_EQ(Heard(4), "/stalled, /a, nil GET, /stalled");
    mEngine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

}  // namespace
}  // namespace kw
