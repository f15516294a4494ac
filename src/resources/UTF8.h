#pragma once

#include <string>
#include <string_view>

// How the bytes of package files become text.
namespace kw::UTF8 {

inline constexpr std::string_view kMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// One invalid byte makes the whole text empty, but a character that is cut off at the end is merely dropped. Overlong
// two-byte forms are accepted and shortened. A byte-order mark stays.
std::string GetString(std::string_view bytes);

// Replaces the file with the text, without a byte-order mark. Throws when it cannot.
void SaveText(const std::string& uri, std::string_view text);

// The text of a file whose byte-order mark tells its encoding, without the mark. No mark means UTF-8.
std::string FromMarkedBytes(std::string_view bytes);

}  // namespace kw::UTF8
