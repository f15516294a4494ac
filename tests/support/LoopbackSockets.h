#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kw {

// Sends every datagram back, on a free port of 127.0.0.1.
class UdpEcho {
public:
    UdpEcho();
    ~UdpEcho();

    // "127.0.0.1:PORT".
    std::string Address() const;

private:
    int mSocket;
    std::thread mThread;
};

// A free UDP port of 127.0.0.1 that takes datagrams and never answers them.
class UdpSilence {
public:
    UdpSilence();
    UdpSilence(const UdpSilence&) = delete;
    UdpSilence& operator=(const UdpSilence&) = delete;
    ~UdpSilence();

    // "127.0.0.1:PORT".
    std::string Address() const;

private:
    int mSocket;
};

// Takes one TCP connection at a time, without ever blocking.
class TcpListener {
public:
    // A loopback address of this process alone, so that tests can use one fixed port side by side.
    static std::string OwnAddress();

    // On that port, or on a free one for 0.
    explicit TcpListener(int port);
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    ~TcpListener();

    int Port() const;

    // All that has arrived so far.
    const std::string& Received();
    void Send(std::string_view bytes) const;

private:
    int mSocket;
    int mPeer = -1;
    std::string mReceived;
};

// A port of 127.0.0.1 whose queue of connections is full, since nothing takes them: a connection to it is never made.
class FullListener {
public:
    FullListener();
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;
    ~FullListener();

    std::string Url() const;

private:
    int mSocket;
    std::vector<int> mWaiting;
};

}  // namespace kw
