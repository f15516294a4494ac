#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/TcpSocket.h"

namespace kw {

struct TcpMessage {
    std::string text;
    std::string data;
};

// Messages over a connected socket. A frame is two little-endian 32-bit lengths, a UTF-8 text and a block of data.
// Nothing ever waits for the network, and any thread may call. A failure, or a frame that is not valid, closes it.
class TcpStream {
public:
    static constexpr std::size_t k_pkg_data_max = 2 * 1024 * 1024;

    explicit TcpStream(TcpSocket socket) : m_socket(std::move(socket)) {}

    // Throws std::length_error for a text or a block that is too large for a frame.
    void SendText(std::string_view text, std::string_view affix = {});

    // Sends on what has been waiting, and gives the next message that has arrived whole. Throws std::length_error
    // for a frame that is not valid.
    std::optional<TcpMessage> Peek();

    bool Connected() const;
    void Close();

private:
    void Flush();
    std::optional<TcpMessage> TakeFrame();

    mutable std::mutex mMutex;
    std::optional<TcpSocket> m_socket;
    std::string mUnsent;
    std::string mReceived;
};

}  // namespace kw
