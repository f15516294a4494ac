#include "engine/net/TcpSocket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <system_error>

namespace kw {
namespace {

bool Parses(int family, const std::string& text, void* address) {
    return text.find('\0') == std::string::npos && ::inet_pton(family, text.c_str(), address) == 1;
}

bool ShouldTryLater() {
    return errno == EAGAIN || errno == EINTR;
}

}  // namespace

bool IsIpv4Address(const std::string& text) {
    in_addr address{};
    return Parses(AF_INET, text, &address);
}

bool IsIpAddress(const std::string& text) {
    in6_addr address{};
    return IsIpv4Address(text) || Parses(AF_INET6, text, &address);
}

TcpSocket TcpSocket::Connect(const std::string& address, int port) {
    TcpSocket socket;
    sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    if (!Parses(AF_INET, address, &peer.sin_addr)) {
        socket.mError = address + " is no IPv4 address";
        return socket;
    }
    socket.mDescriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const bool failed =
        socket.mDescriptor < 0 || ::connect(socket.mDescriptor, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0;
    if (failed && errno != EINPROGRESS) socket.mError = std::generic_category().message(errno);
    return socket;
}

TcpSocket::~TcpSocket() {
    if (mDescriptor >= 0) ::close(mDescriptor);
}

bool TcpSocket::IsConnecting() {
    if (!mError.empty()) return false;
    pollfd watch{mDescriptor, POLLOUT, 0};
    if (::poll(&watch, 1, 0) <= 0) return true;

    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error != 0) mError = std::generic_category().message(error);
    return false;
}

bool TcpSocket::Send(std::string& buffer) {
    if (buffer.empty()) return true;
    const ssize_t sent = ::send(mDescriptor, buffer.data(), buffer.size(), MSG_NOSIGNAL);
    if (sent < 0) return ShouldTryLater();
    buffer.erase(0, static_cast<std::size_t>(sent));
    return true;
}

bool TcpSocket::Receive(std::string& buffer) {
    std::array<char, 4000> piece;
    const ssize_t received = ::recv(mDescriptor, piece.data(), piece.size(), 0);
    if (received < 0) return ShouldTryLater();
    buffer.append(piece.data(), static_cast<std::size_t>(received));
    return received > 0;
}

}  // namespace kw
