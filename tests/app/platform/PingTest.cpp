/*
 * Runs MyPingByUDP against real UDP sockets on loopback. A thread plays the remote host, while the
 * test thread pings and checks for a positive time or -1.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "app/platform/nub_gameware.h"

// Plain tests, which the thread sanitizer runs too: the host lookup has a thread of its own.
namespace kw {
namespace {

using namespace nub_gameware;
using namespace std::string_literals;

// A UDP port on loopback.
class Peer {
public:
    // The port is left at 0, so the system picks a free one, and getsockname stores it for Host.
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
        // The answer leaves from the replier's socket, so with another Peer as replier it carries
        // a foreign source port.
        sendto(replier.mSocket, "ok", 2, 0, reinterpret_cast<sockaddr*>(&sender), size);
        return std::string(request, count);
    }

private:
    int mSocket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in mAddress{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

TEST(PingTest, OnlyTheHostsOwnAnswerCountsAsAPing) {
    constexpr int kLongWait = 5000;
    constexpr int kShortWait = 100;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Peer server;
        // Declared after the server, so it is joined before the socket closes.
        const std::jthread answering([&] { EXPECT_EQ(server.AnswerThrough(server), "req"); });
        EXPECT_GE(MyPingByUDP(server.Host(), kLongWait), 1);
    }
    {
        const Peer silent;
        const Peer stranger;
        const std::jthread answering([&] { silent.AnswerThrough(stranger); });
        EXPECT_EQ(MyPingByUDP(silent.Host(), kShortWait), -1);
    }
    // The temporary Peer is destroyed at the end of this statement, which leaves a port where
    // nobody listens.
    const std::string closed = Peer().Host();
    // The others have no port, a port that is no number, and one above 65535.
    for (const std::string& host : {closed, "127.0.0.1"s, "127.0.0.1:port"s, "127.0.0.1:70000"s}) {
        EXPECT_EQ(MyPingByUDP(host, kShortWait), -1) << host;
    }
}

}  // namespace
}  // namespace kw
