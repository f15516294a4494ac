#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/platform/nub_csm.h"
#include "app/platform/nub_gameware.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using namespace nub_gameware;
using namespace std::string_literals;

using GamewareTest = EngineTest;

// A UDP port on loopback.
class Peer {
public:
    Peer() {
        socklen_t size = sizeof mAddress;
        EXPECT_EQ(bind(mSocket, reinterpret_cast<sockaddr*>(&mAddress), size), 0);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&mAddress), &size);
    }
    ~Peer() { close(mSocket); }

    std::string Host() const { return fmt::format("127.0.0.1:{}", ntohs(mAddress.sin_port)); }

    // Waits for a request, has `replier` answer it and returns it.
    std::string AnswerThrough(const Peer& replier) const {
        char request[16];
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const ssize_t count =
            recvfrom(mSocket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&sender), &size);
        sendto(replier.mSocket, "ok", 2, 0, reinterpret_cast<sockaddr*>(&sender), size);
        return std::string(request, count);
    }

private:
    int mSocket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in mAddress{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

TEST_F(GamewareTest, FilesOfEveryFormSurviveARestart) {
    // Deflating makes it longer by far more than a header.
    std::string noise(1'000'000, 'x');
    Random random(1);
    for (char& c : noise) c = static_cast<char>(random.Range(1, 256));
    const std::array texts{""s, "a"s, "order 17: 1,99 €"s, noise};
    const auto name = [](int form, std::size_t text) { return fmt::format("bill/{}-{}", form, text); };

    EnsureBillPath();
    for (int form = 0; form < 4; ++form) {
        for (std::size_t i = 0; i < texts.size(); ++i) WriteFile(name(form, i), texts[i], form & 1, form & 2);
        EXPECT_EQ(Files::ReadText(mDataDir / name(form, 2)) == texts[2], form == 0);
    }
    mEngine.reset();
    mEngine.emplace(mOptions);
    for (int form = 0; form < 4; ++form) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(ReadFile(name(form, i), form & 1, form & 2) == texts[i]) << name(form, i);
        }
    }
}

TEST_F(GamewareTest, MissingAndDamagedFilesReadAsEmpty) {
    EXPECT_EQ(ReadFile("note", false, true), "");
    WriteFile("note", "before\0after"s, true, false);
    EXPECT_EQ(ReadFile("note", true, false), "before");

    const std::string stored = Files::ReadText(mDataDir / "note");
    Files::Replace(mDataDir / "note", stored.substr(0, stored.size() - 1));
    EXPECT_EQ(ReadFile("note", true, false), "");

    DeleteFile("note");
    EXPECT_FALSE(Files::Exists(mDataDir / "note"));
    EXPECT_THROW(WriteFile("nowhere/note", "text", false, false), std::system_error);
}

// Bills that an earlier version stored must stay readable. The bytes are those of the default build settings.
TEST_F(GamewareTest, TheCipherDoesNotChange) {
    const std::string plain = "coins_200 A-17";
    const std::string stored = "\x1D\xB5\x58\x0E\xD3\x98\x70\x46\xF8\xEA\xCF\x78\xE2\xF6"s;
    EXPECT_EQ(nub_csm::Encode(plain), stored);
    EXPECT_EQ(nub_csm::Decode(stored), plain);
}

TEST_F(GamewareTest, TheClockCountsLocalTimeFromEightInTheMorning) {
    const auto unixTime = std::chrono::system_clock::to_time_t(Time::Calendar());
    for (const auto& [zone, hours] : {std::pair("CST-8", 0), {"UTC0", -8}, {"EST5", -13}}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(GetCurTime() - unixTime, hours * 3600) << zone;
    }
}

TEST_F(GamewareTest, OnlyTheHostsOwnAnswerCountsAsAPing) {
    constexpr int kLongWait = 5000;
    constexpr int kShortWait = 100;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Peer server;
        const std::jthread answering([&] { EXPECT_EQ(server.AnswerThrough(server), "req"); });
        EXPECT_GE(MyPingByUDP(server.Host(), kLongWait), 1);
    }
    {
        const Peer silent;
        const Peer stranger;
        const std::jthread answering([&] { silent.AnswerThrough(stranger); });
        EXPECT_EQ(MyPingByUDP(silent.Host(), kShortWait), -1);
    }
    const std::string closed = Peer().Host();
    for (const std::string& host : {closed, "127.0.0.1"s, "127.0.0.1:port"s, "127.0.0.1:70000"s}) {
        EXPECT_EQ(MyPingByUDP(host, kShortWait), -1) << host;
    }
}

}  // namespace
}  // namespace kw
