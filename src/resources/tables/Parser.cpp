#include "resources/tables/Parser.h"

#include <algorithm>

namespace kw {
namespace {

constexpr char kQuote = '"';

bool IsSeparator(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// Both readers leave `pos` on the character that stopped the cell, or at the end.
std::string_view ReadPlainCell(char*& pos, char* end) {
    const char* const start = pos;
    pos = std::find_if(pos, end, IsSeparator);
    return {start, pos};
}

std::string_view ReadQuotedCell(char*& pos, char* end) {
    const char* const openingQuote = pos++;
    char* out = pos;
    for (;;) {
        if (pos == end) return {openingQuote, out};
        const char c = *pos++;
        if (c == kQuote) {
            if (pos == end || *pos != kQuote) break;
            ++pos;
        }
        *out++ = c;
    }
    while (pos != end && !IsSeparator(*pos) && *pos != '\0') *out++ = *pos++;
    return {openingQuote + 1, out};
}

}  // namespace

void Parser::Parse(std::span<char> text) {
    char* pos = text.data();
    char* const end = pos + text.size();
    for (;;) {
        const bool quoted = pos != end && *pos == kQuote;
        const std::string_view cell = quoted ? ReadQuotedCell(pos, end) : ReadPlainCell(pos, end);

        const bool endOfText = pos == end || *pos == '\0' || (*pos == '\r' && pos + 1 == end);
        if (endOfText) {
            if (!cell.empty()) AppendText(cell);
            AppendLine();
            return;
        }

        const char separator = *pos++;
        AppendText(cell);
        if (separator == '\r' && *pos == '\n') ++pos;
        if (separator != '\t') AppendLine();
    }
}

int Parser::ParseInt(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return static_cast<int>(negative ? 0 - value : value);
}

std::string Parser::MakeNewline(std::string_view cell) {
    constexpr std::string_view kEscape = "\\n";
    std::string text;
    text.reserve(cell.size());
    for (size_t at = cell.find(kEscape); at != std::string_view::npos; at = cell.find(kEscape)) {
        text.append(cell.substr(0, at)).push_back('\n');
        cell.remove_prefix(at + kEscape.size());
    }
    text.append(cell);
    return text;
}

}  // namespace kw
