#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kw {

// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// Padded, on one line. Reading skips white space, and gives nothing for a text that is not Base64.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace kw
