#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kw {

// Takes little-endian numbers and runs of bytes off the front of a buffer; throws rather than read past its end.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::string_view bytes) : mRest(bytes) {}

    std::string_view Take(std::size_t count) {
        if (count > mRest.size()) throw std::runtime_error("the data end too early");
        const std::string_view taken = mRest.substr(0, count);
        mRest.remove_prefix(count);
        return taken;
    }

    template <std::unsigned_integral T>
    T Read() {
        const std::string_view bytes = Take(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T{std::uint8_t(bytes[i])} << (8 * i));
        return value;
    }

    // A run of bytes that follows its own length.
    template <std::unsigned_integral Length>
    std::string_view ReadSized() {
        return Take(Read<Length>());
    }

    std::size_t Remaining() const { return mRest.size(); }

private:
    std::string_view mRest;
};

// Throws when the value does not fit T.
template <std::unsigned_integral T>
void AppendLittleEndian(std::string& out, std::uint64_t value) {
    if (value != static_cast<T>(value)) throw std::runtime_error("a size or a name is too large for its field");
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

template <std::unsigned_integral Length>
void AppendSized(std::string& out, std::string_view bytes) {
    AppendLittleEndian<Length>(out, bytes.size());
    out.append(bytes);
}

}  // namespace kw
