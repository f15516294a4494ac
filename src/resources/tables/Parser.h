#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kw {

// Splits tab-separated text into cells and rows. A cell that starts with a double quote may hold tabs, line breaks
// and doubled quotes. Malformed text is never an error.
class Parser {
public:
    virtual ~Parser() = default;

    // Quoted cells are unescaped in place, and the cells point into the text. The last call is always AppendLine.
    void Parse(std::span<char> text);

    // An optional sign, then the digits up to the first other character. Wraps; skips no blanks.
    static int ParseInt(std::string_view text);

    // Turns every backslash that is followed by an n into a line feed.
    static std::string MakeNewline(std::string_view cell);

protected:
    virtual void AppendText(std::string_view cell) = 0;
    virtual void AppendLine() = 0;
};

}  // namespace kw
