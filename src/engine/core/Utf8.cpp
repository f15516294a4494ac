/*
 * Decodes and encodes UTF-8 one character at a time, and builds the UTF-16 conversions on that.
 * IsValid and ToUtf16 loop on Take, which uses up at least one byte per call, so they end on
 * malformed input too. FromUtf16 joins surrogate pairs and leaves lone ones to Append, which
 * writes U+FFFD for them.
 */
#include "engine/core/Utf8.h"

#include <bit>
#include <cstddef>

namespace kw {
namespace Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

// The smallest character that needs a sequence of each length.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, kFirstPaired};

bool IsSurrogate(char32_t unit) {
    // Clearing the low 11 bits maps both halves, D800 to DFFF, to D800.
    return (unit & ~0x7FFu) == kHighSurrogate;
}

}  // namespace

std::optional<char32_t> Take(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading one bits give the length: 0xE2 is 11100010, so 3. A count of 1 is a continuation
    // byte with no lead.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || text.size() < length - 1) return std::nullopt;
    // For E2 82 AC the mask 0x0F leaves 2; the loop then makes 0x82 and 0x20AC, the euro sign.
    char32_t character = lead & (0x7Fu >> length);
    for (const char c : text.substr(0, length - 1)) {
        if ((c & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (c & 0x3F);
    }
    if (character < kSmallest[length] || character > kLastCharacter || IsSurrogate(character)) return std::nullopt;
    // The continuation bytes are dropped only on success. After a failure the next call starts
    // right behind the lead, so a good character there is not lost.
    text.remove_prefix(length - 1);
    return character;
}

bool IsValid(std::string_view text) {
    while (!text.empty()) {
        if (!Take(text)) return false;
    }
    return true;
}

void Append(std::string& text, char32_t character) {
    if (character > kLastCharacter || IsSurrogate(character)) character = kReplacement;
    int length = 4;
    while (character < kSmallest[length]) --length;
    // For length 3 the shift gives 0x1FE0, and the cast to char keeps the low byte's mark, 0xE0.
    const unsigned leadMark = length == 1 ? 0 : 0xFF00u >> length;
    text += static_cast<char>(leadMark | character >> 6 * (length - 1));
    for (int rest = length - 2; rest >= 0; --rest) text += static_cast<char>(0x80 | (character >> 6 * rest & 0x3F));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // No character takes more UTF-16 units than UTF-8 bytes, so this is enough room.
    units.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = Take(text).value_or(kReplacement);
        if (character < kFirstPaired) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            units += static_cast<char16_t>(kHighSurrogate + ((character - kFirstPaired) >> 10));
            units += static_cast<char16_t>(kLowSurrogate + (character & 0x3FF));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        const bool startsPair = (character & ~0x3FFu) == kHighSurrogate && i + 1 < units.size() &&
                                (units[i + 1] & ~0x3FFu) == kLowSurrogate;
        // The increment steps over the pair's second unit, so that it is not read again as a lone
        // surrogate.
        if (startsPair) character = kFirstPaired + ((character & 0x3FF) << 10 | (units[++i] & 0x3FF));
        Append(text, character);
    }
    return text;
}

}  // namespace Utf8
}  // namespace kw
