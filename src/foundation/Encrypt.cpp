/*
 * Turns a text into a kind byte followed by its scrambled bytes, and back. The same function
 * serves both directions, and the kind only picks how many outer bits change places.
 */
#include "foundation/Encrypt.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "foundation/FWDebugUtil.h"

namespace kw::Encrypt {
namespace {

constexpr int kLastKind = 251;

// Inverts each byte and exchanges its lowest and highest bits, so it is its own inverse.
std::string Scramble(std::string_view bytes, std::uint8_t kind) {
    // One to four bits at each end. Kind 5 gives width 2, shift 6, low 0x03 and middle 0x3C; at
    // width 4 no middle bits remain.
    const int width = kind % 4 + 1;
    const int shift = 8 - width;
    const unsigned low = (1u << width) - 1;
    const unsigned middle = 0xFF & ~(low | low << shift);

    std::string result(bytes);
    for (char& c : result) {
        // With kind 5, 0x42 inverts to 0xBD and becomes 0x40 | 0x3C | 0x02 = 0x7E; the same steps
        // turn 0x7E back into 0x42.
        const unsigned inverted = static_cast<std::uint8_t>(~c);
        c = static_cast<char>((inverted & low) << shift | (inverted & middle) | inverted >> shift);
    }
    return result;
}

}  // namespace

std::string EncryptString(std::string_view text) {
    // The upper bound is exclusive, hence the + 1.
    const auto kind = static_cast<std::uint8_t>(text.empty() ? 0 : Random::Global().Range(1, kLastKind + 1));
    return static_cast<char>(kind) + Scramble(text, kind);
}

std::string DecryptString(std::string_view scrambled, std::string_view source) {
    if (scrambled.empty()) return {};
    std::string text = Scramble(scrambled.substr(1), static_cast<std::uint8_t>(scrambled.front()));
    if (Utf8::IsValid(text)) return text;
    FWDebugUtil::LogError("DecryptString Error {0}.", source.empty()
                                                          ? std::string("the text is not UTF-8")
                                                          : fmt::format("the text of {} is not UTF-8", source));
    return {};
}

}  // namespace kw::Encrypt
