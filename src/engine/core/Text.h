#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kw {

// Removes ASCII white space from both ends.
std::string_view Trim(std::string_view text);

// Keeps empty pieces, so an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A value read from a file or a reply, as a line of the log quotes it: whole up to `kept` characters, else its first
// `kept` and how long it was, "…(12,000 characters)". So a line keeps its path and its reason whatever the value holds.
constexpr std::size_t kQuotedCharacters = 300;
std::string Shorten(std::string_view value, std::size_t kept = kQuotedCharacters);

// Case is that of ASCII letters, in every locale. Order is by byte, with letters taken as capitals.
std::string ToLower(std::string_view text);
int CompareIgnoreCase(std::string_view left, std::string_view right);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct TextHashIgnoreCase {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};

struct TextEqualIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return EqualsIgnoreCase(left, right); }
};

// Maps that can be searched with a string_view, without allocating.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
template <class Value>
using TextMapIgnoreCase = std::unordered_map<std::string, Value, TextHashIgnoreCase, TextEqualIgnoreCase>;

// A decimal number with an optional sign and white space around it, and nothing else. It must fit and be finite.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace kw
