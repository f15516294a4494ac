/*
 * Byte-based text helpers that fold case for ASCII letters only, whatever the locale. Trim and
 * Split return views into the caller's text, which must outlive them; ReplaceAll, Shorten and
 * ToLower build new strings. The comparisons and the hash both fold through Capital, so texts that
 * count as equal also hash alike, which the case-blind maps depend on.
 */
#include "engine/core/Text.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Utf8.h"

namespace kw {
namespace {

unsigned char Capital(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    // In a text of blanks alone the search gives npos, which min cuts to the length. The text is
    // then empty, and npos + 1 below wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty pattern would match at 0 for ever, so it is ruled out first and the text comes back
    // unchanged.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string Shorten(std::string_view value, std::size_t kept) {
    std::string_view rest = value;
    std::size_t characters = 0;
    std::size_t cut = value.size();
    while (!rest.empty()) {
        // The cut falls in front of character number `kept`, counted from 0, so it never splits a
        // sequence.
        if (characters++ == kept) cut = value.size() - rest.size();
        Utf8::Take(rest);
    }
    if (characters <= kept) return std::string(value);

    std::string count = std::to_string(characters);
    // For 12000, `at` starts at 5 and a comma goes in at 2, giving 12,000; at 2 the loop ends.
    for (std::size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
    return fmt::format("{}…({} characters)", value.substr(0, cut), count);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

int CompareIgnoreCase(std::string_view left, std::string_view right) {
    for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (const int difference = Capital(left[i]) - Capital(right[i])) return difference;
    }
    return (left.size() > right.size()) - (left.size() < right.size());
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CompareIgnoreCase(left, right) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then fails the length test.
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::size_t TextHashIgnoreCase::operator()(std::string_view text) const {
    std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
    for (const char c : text) hash = (hash ^ Capital(c)) * 0x100000001b3;
    return hash;
}

}  // namespace kw
