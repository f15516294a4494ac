#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8, the encoding of every text in the game, and its conversion to the UTF-16 that lengths are counted in.
namespace kw {

namespace Utf8 {

// Takes one character off the front of a non-empty text. Anything malformed (overlong, a surrogate, cut short) gives
// nothing and takes one byte.
std::optional<char32_t> Take(std::string_view& text);
bool IsValid(std::string_view text);
void Append(std::string& text, char32_t character);

// Malformed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace Utf8
}  // namespace kw
