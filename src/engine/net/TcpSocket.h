#pragma once

#include <string>
#include <utility>

namespace kw {

// Addresses in their numeric forms: dotted IPv4, or either that or IPv6.
bool IsIpv4Address(const std::string& text);
bool IsIpAddress(const std::string& text);

// An IPv4 connection that never blocks and raises no signal. Its owner polls it.
class TcpSocket {
public:
    // Returns at once. Any failure, a bad address too, shows in `Error`.
    static TcpSocket Connect(const std::string& address, int port);

    TcpSocket(TcpSocket&& other) noexcept { Swap(other); }
    TcpSocket& operator=(TcpSocket other) noexcept {
        Swap(other);
        return *this;
    }
    ~TcpSocket();

    bool IsConnecting();

    // Why it did not connect; empty when it did.
    const std::string& Error() const { return mError; }

    // The first takes from the buffer what the system accepts, and the second adds to it some of what has arrived. Both
    // give false once the connection is over.
    bool Send(std::string& buffer);
    bool Receive(std::string& buffer);

private:
    TcpSocket() = default;

    void Swap(TcpSocket& other) noexcept {
        std::swap(mDescriptor, other.mDescriptor);
        std::swap(mError, other.mError);
    }

    int mDescriptor = -1;
    std::string mError;
};

}  // namespace kw
