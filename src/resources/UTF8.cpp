/*
 * Decodes file bytes into UTF-8 strings. `GetString` copies ASCII runs whole and re-encodes the
 * characters between them, while `FromMarkedBytes` picks the encoding by the byte-order mark and
 * does not check bytes that are UTF-8 already.
 */
#include "resources/UTF8.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Utf8.h"

namespace kw::UTF8 {
namespace {

constexpr std::size_t kLongestForm = 6;

// The length that a lead byte announces: 0 for ASCII, 1 for a continuation byte.
std::size_t AnnouncedLength(char lead) {
    return static_cast<std::size_t>(std::countl_one(static_cast<unsigned char>(lead)));
}

// For a two-byte lead the caller must have made sure that a second byte exists.
std::optional<char32_t> TakeCharacter(std::string_view& bytes) {
    if (AnnouncedLength(bytes[0]) != 2) return Utf8::Take(bytes);
    if (AnnouncedLength(bytes[1]) != 1) return std::nullopt;
    // C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
    const auto character = static_cast<char32_t>((bytes[0] & 0x1F) << 6 | (bytes[1] & 0x3F));
    bytes.remove_prefix(2);
    return character;
}

}  // namespace

std::string GetString(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (;;) {
        const auto asciiEnd = std::ranges::find_if(bytes, [](char c) { return (c & 0x80) != 0; });
        text.append(bytes.begin(), asciiEnd);
        bytes = {asciiEnd, bytes.end()};
        if (bytes.empty()) return text;

        const std::size_t length = AnnouncedLength(bytes[0]);
        // "abc" followed by E2 82 returns "abc". A lead with seven or eight leading ones is not
        // taken for a cut-off character.
        if (length > bytes.size() && length <= kLongestForm) return text;
        const std::optional<char32_t> character = TakeCharacter(bytes);
        if (!character) return {};
        Utf8::Append(text, *character);
    }
}

void SaveText(const std::string& uri, std::string_view text) {
    Files::Replace(uri, text);
}

std::string FromMarkedBytes(std::string_view bytes) {
    if (bytes.starts_with(kMark)) return std::string(bytes.substr(kMark.size()));
    if (!bytes.starts_with(kUtf16LittleMark) && !bytes.starts_with(kUtf16BigMark)) return std::string(bytes);

    // `high` is the index of the upper byte in each pair: after FF FE, the bytes 41 00 give
    // 0x0041. An odd last byte is dropped.
    const std::size_t high = bytes.starts_with(kUtf16BigMark) ? 0 : 1;
    std::u16string units;
    for (ByteView rest = AsBytes(bytes).subspan(2); rest.size() >= 2; rest = rest.subspan(2)) {
        units.push_back(static_cast<char16_t>(rest[high] << 8 | rest[1 - high]));
    }
    return Utf8::FromUtf16(units);
}

}  // namespace kw::UTF8
