/*
 * Offers bare sockets on loopback addresses that echo, stay silent, record or refuse to connect,
 * for tests of network code. They are all made by BoundSocket, and the kernel is asked afterwards
 * which port it gave. Each object owns its descriptors and closes them in its destructor.
 */
#include "support/LoopbackSockets.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace kw {
namespace {

int BoundSocket(int type, const std::string& address, int port) {
    const int socket = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const int on = 1;
    // A fixed port may still have old connections winding down from an earlier test, which would
    // make bind fail. With port 0 the kernel picks a free one.
    if (port != 0) ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in name{AF_INET, htons(static_cast<std::uint16_t>(port)), {::inet_addr(address.c_str())}};
    if (::bind(socket, reinterpret_cast<sockaddr*>(&name), sizeof name) != 0) {
        throw std::system_error(errno, std::generic_category(), "bind");
    }
    return socket;
}

int PortOf(int socket) {
    sockaddr_in name{};
    socklen_t size = sizeof name;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&name), &size);
    return ntohs(name.sin_port);
}

std::string AddressOf(int socket) {
    return fmt::format("127.0.0.1:{}", PortOf(socket));
}

void Echo(int socket) {
    char datagram[1500];
    // The address that recvfrom fills in is where the same bytes are sent back to.
    sockaddr sender{};
    for (socklen_t size = sizeof sender;
         const ssize_t length = ::recvfrom(socket, datagram, sizeof datagram, 0, &sender, &size);) {
        if (length < 0) return;
        ::sendto(socket, datagram, length, MSG_NOSIGNAL, &sender, size);
    }
}

}  // namespace

UdpEcho::UdpEcho() : mSocket(BoundSocket(SOCK_DGRAM, "127.0.0.1", 0)), mThread(Echo, mSocket) {}

UdpEcho::~UdpEcho() {
    ::shutdown(mSocket, SHUT_RDWR);
    // The shutdown above wakes the thread from recvfrom. Joining before the close keeps it from
    // using a descriptor that is gone.
    mThread.join();
    ::close(mSocket);
}

std::string UdpEcho::Address() const {
    return AddressOf(mSocket);
}

UdpSilence::UdpSilence() : mSocket(BoundSocket(SOCK_DGRAM, "127.0.0.1", 0)) {}

UdpSilence::~UdpSilence() {
    ::close(mSocket);
}

std::string UdpSilence::Address() const {
    return AddressOf(mSocket);
}

std::string TcpListener::OwnAddress() {
    const int pid = ::getpid();
    // Process 70000 gets 127.2.17.112. The added one keeps the second number above zero, so the
    // result is never 127.0.0.1.
    return fmt::format("127.{}.{}.{}", 1 + (pid >> 16), pid >> 8 & 0xFF, pid & 0xFF);
}

TcpListener::TcpListener(int port) : mSocket(BoundSocket(SOCK_STREAM | SOCK_NONBLOCK, OwnAddress(), port)) {
    ::listen(mSocket, 1);
}

TcpListener::~TcpListener() {
    if (mPeer >= 0) ::close(mPeer);
    ::close(mSocket);
}

int TcpListener::Port() const {
    return PortOf(mSocket);
}

const std::string& TcpListener::Received() {
    // The listener does not block: with no client waiting this gives -1, and the next call tries
    // again. Once there is a peer, it is kept until the destructor.
    if (mPeer < 0) mPeer = ::accept(mSocket, nullptr, nullptr);
    char piece[4096];
    // The flag is needed because on Linux an accepted socket does not inherit the listener's
    // non-blocking mode. The loop ends when nothing more has arrived or the peer has closed.
    for (ssize_t length; (length = ::recv(mPeer, piece, sizeof piece, MSG_DONTWAIT)) > 0;)
        mReceived.append(piece, length);
    return mReceived;
}

void TcpListener::Send(std::string_view bytes) const {
    ::send(mPeer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

FullListener::FullListener() : mSocket(BoundSocket(SOCK_STREAM, "127.0.0.1", 0)) {
    // The queue holds one more than its length; the kernel drops the handshakes that find it full.
    constexpr int kQueued = 2;
    ::listen(mSocket, 0);
    sockaddr_in name{};
    socklen_t size = sizeof name;
    ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&name), &size);
    for (int count = 0; count < kQueued; ++count) {
        // Non-blocking, so that connect returns at once even if its handshake is never answered.
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(client, reinterpret_cast<sockaddr*>(&name), sizeof name);
        // Kept open until the destructor, so that the clients hold their places in the queue.
        mWaiting.push_back(client);
    }
}

FullListener::~FullListener() {
    for (const int client : mWaiting) ::close(client);
    ::close(mSocket);
}

std::string FullListener::Url() const {
    sockaddr_in name{};
    socklen_t size = sizeof name;
    ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&name), &size);
    return fmt::format("http://127.0.0.1:{}/", ntohs(name.sin_port));
}

}  // namespace kw
