/*
 * Converts between Lua values and binary records laid out by a format string of one-letter codes.
 * Pack walks the format and takes one argument per code, appending its bytes to a record. Unpack
 * walks the same kind of format over a record and returns one result per code. The helpers consume
 * the views they are given by reference, so format and data shrink from the front and what is left
 * is what remains to be done.
 */
#include "script/strings/StringPack.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "script/binding/Converters.h"

namespace kw::LuaToCString {
namespace {

// Numbers are copied as they lie in memory, so the byte order of the records is that of the
// machine.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kLongestRecord = 64000;

// The format must not be empty; the loops in Pack and Unpack check that before each field.
char TakeCode(std::string_view& format) {
    const char code = format.front();
    format.remove_prefix(1);
    return code;
}

// The digits behind a "c", saturated.
std::size_t TakeWidth(std::string_view& format) {
    constexpr std::uint64_t kWidest = std::numeric_limits<int>::max();
    std::uint64_t width = 0;
    while (!format.empty() && format.front() >= '0' && format.front() <= '9') {
        // The cap keeps the product far from overflow, however many digits follow. "c12" gives 12,
        // and a "c" without digits gives 0.
        width = std::min<std::uint64_t>(width * 10 + (TakeCode(format) - '0'), kWidest);
    }
    return width;
}

[[noreturn]] void FailCode(char code) {
    throw ScriptError(std::string("bad format char : ") + code);
}

// Cuts the bytes to `width`, or fills them up with zeros.
void AppendField(std::string& record, std::string_view bytes, std::size_t width) {
    // Subtracting cannot wrap, since this check keeps the record within the limit with each field
    // added. Comparing a sum instead could overflow for a huge width.
    if (width > kLongestRecord - record.size()) throw ScriptError("pack buffer overflow");
    const std::size_t end = record.size() + width;
    // The text "abc" becomes "ab" at width 2, and "abc" with two zero bytes at width 5.
    record.append(bytes.substr(0, width)).resize(end);
}

template <class Int>
void AppendNumber(std::string& record, Int value) {
    AppendField(record, {reinterpret_cast<const char*>(&value), sizeof value}, sizeof value);
}

void PackField(lua_State* L, int index, std::string_view& format, std::string& record) {
    switch (const char code = TakeCode(format)) {
        case 'b':
        case 'B': return AppendNumber(record, Get<std::uint8_t>(L, index));
        case 'h':
        case 'H': return AppendNumber(record, Get<std::uint16_t>(L, index));
        case 'i': return AppendNumber(record, Get<std::int32_t>(L, index));
        case 'I': return AppendNumber(record, Get<std::uint32_t>(L, index));
        case 'l':
        case 'L': return AppendNumber(record, Get<std::uint64_t>(L, index));
        case 'c': return AppendField(record, Get<std::string_view>(L, index), TakeWidth(format));
        case 'z': {
            const auto text = Get<std::string_view>(L, index);
            // The extra byte of width is filled with the terminating zero.
            return AppendField(record, text, text.size() + 1);
        }
        default: FailCode(code);
    }
}

std::string_view TakeBytes(std::string_view& data, std::size_t count, const char* fault) {
    // Checked before anything is consumed; on success the data begins just behind the returned
    // bytes.
    if (count > data.size()) throw ScriptError(fault);
    const std::string_view bytes = data.substr(0, count);
    data.remove_prefix(count);
    return bytes;
}

template <class Number>
Number TakeNumber(std::string_view& data) {
    Number value;
    // Copied rather than read through a pointer, as a field can start at an unaligned address.
    std::memcpy(&value, TakeBytes(data, sizeof value, "unpack load overflow").data(), sizeof value);
    return value;
}

int UnpackField(lua_State* L, std::string_view& format, std::string_view& data) {
    // Here the case of a code can decide the sign: a byte 0xFF is -1 for "b" and 255 for "B". For
    // "l" and "L" there is no difference.
    switch (const char code = TakeCode(format)) {
        case 'b': return Put(L, TakeNumber<std::int8_t>(data));
        case 'B': return Put(L, TakeNumber<std::uint8_t>(data));
        case 'h': return Put(L, TakeNumber<std::int16_t>(data));
        case 'H': return Put(L, TakeNumber<std::uint16_t>(data));
        case 'i': return Put(L, TakeNumber<std::int32_t>(data));
        case 'I': return Put(L, TakeNumber<std::uint32_t>(data));
        case 'l':
        case 'L': return Put(L, TakeNumber<std::uint64_t>(data));
        case 'f': return Put(L, TakeNumber<float>(data));
        case 'd': return Put(L, TakeNumber<double>(data));
        case 'c': return Put(L, TakeBytes(data, TakeWidth(format), "unpack push_string overflow"));
        case 'z': {
            // Without a zero byte, find returns npos, which exceeds any size and so raises the
            // error.
            const std::string_view text = TakeBytes(data, data.find('\0'), "bad null ending string");
            // Skips the zero, which is not part of the result: from "ab", a zero and "c", the text
            // is "ab" and "c" remains.
            data.remove_prefix(1);
            return Put(L, text);
        }
        default: FailCode(code);
    }
}

}  // namespace

int Pack(lua_State* L) {
    if (!IsType<std::string_view>(L, 1)) return 0;
    std::string record;
    auto format = Get<std::string_view>(L, 1);
    // The first code takes argument 2. Packing 7 and "ab" with "Bc3" gives four bytes: 7, "a", "b"
    // and a zero.
    for (int index = 2; !format.empty(); ++index) PackField(L, index, format, record);
    return Put(L, record);
}

int Unpack(lua_State* L) {
    if (!IsType<std::string_view>(L, 1) || !IsType<std::string_view>(L, 2)) return 0;
    auto format = Get<std::string_view>(L, 1);
    auto data = Get<std::string_view>(L, 2);
    int results = 0;
    while (!format.empty()) {
        // Results pile up on the stack, one per code, so room is requested before each field. Data
        // left over when the format ends is ignored.
        if (!lua_checkstack(L, LUA_MINSTACK)) throw ScriptError("too many results to unpack");
        results += UnpackField(L, format, data);
    }
    return results;
}

}  // namespace kw::LuaToCString
