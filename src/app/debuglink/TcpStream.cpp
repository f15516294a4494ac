#include "app/debuglink/TcpStream.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Utf8.h"
#include "engine/package/LittleEndian.h"

namespace kw {
namespace {

constexpr std::size_t k_pkg_head_size = 8;

// A peer that is this far behind has stopped reading.
constexpr std::size_t kMostUnsent = 8 * TcpStream::k_pkg_data_max;

void CheckSize(std::size_t size) {
    if (size > TcpStream::k_pkg_data_max) throw std::length_error("TCPStream data_max : " + std::to_string(size));
}

}  // namespace

void TcpStream::SendText(std::string_view text, std::string_view affix) {
    CheckSize(3 * (Utf8::ToUtf16(text).size() + 1));
    CheckSize(affix.size());

    const std::lock_guard lock(mMutex);
    if (!m_socket) return;
    AppendLittleEndian<std::uint32_t>(mUnsent, text.size());
    AppendLittleEndian<std::uint32_t>(mUnsent, affix.size());
    mUnsent.append(text).append(affix);
    Flush();
}

void TcpStream::Flush() {
    if (!m_socket->Send(mUnsent) || mUnsent.size() > kMostUnsent) m_socket.reset();
}

std::optional<TcpMessage> TcpStream::Peek() {
    const std::lock_guard lock(mMutex);
    if (m_socket) Flush();
    while (m_socket) {
        if (std::optional<TcpMessage> message = TakeFrame()) return message;
        const std::size_t held = mReceived.size();
        if (!m_socket->Receive(mReceived)) m_socket.reset();
        if (mReceived.size() == held) break;
    }
    return std::nullopt;
}

std::optional<TcpMessage> TcpStream::TakeFrame() {
    if (mReceived.size() < k_pkg_head_size) return std::nullopt;
    LittleEndianReader header(mReceived);
    const std::size_t textSize = header.Read<std::uint32_t>();
    const std::size_t dataSize = header.Read<std::uint32_t>();
    if (textSize == 0 || textSize > k_pkg_data_max || dataSize > k_pkg_data_max) {
        m_socket.reset();
        throw std::length_error(fmt::format("a text of {} bytes with {} bytes of data", textSize, dataSize));
    }
    if (mReceived.size() < k_pkg_head_size + textSize + dataSize) return std::nullopt;

    TcpMessage message{mReceived.substr(k_pkg_head_size, textSize),
                       mReceived.substr(k_pkg_head_size + textSize, dataSize)};
    mReceived.erase(0, k_pkg_head_size + textSize + dataSize);
    return message;
}

bool TcpStream::Connected() const {
    const std::lock_guard lock(mMutex);
    return m_socket.has_value();
}

void TcpStream::Close() {
    const std::lock_guard lock(mMutex);
    m_socket.reset();
}

}  // namespace kw
