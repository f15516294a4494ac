#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kw {

class Typeface;

// Breaks a text into lines and places its characters, at the largest size that fits a box.
class TextLayout {
public:
    struct Style {
        float fontSize = 0;
        Vec2 spacing;  // added between characters and between lines
        Vec2 box;      // 0 for a side without a limit
        int maxLines = 0;

        bool operator==(const Style&) const = default;
    };

    struct Character {
        char32_t code = 0;
        float x = 0;  // of its pen, from the start of its line
    };

    struct Line {
        std::size_t begin = 0, end = 0;  // its characters, with the blanks or the break that end it
        float width = 0;                 // without those
        float endX = 0;                  // where the pen is after them
        float baseline = 0;              // down from the top
    };

    void Build(std::string_view text, Typeface& font, const Style& style);

    const std::vector<Character>& Characters() const { return mCharacters; }
    // At least one, once built.
    const std::vector<Line>& Lines() const { return mLines; }
    float FontSize() const { return mFontSize; }
    // A single line is as high as the font size, with its capitals in the middle.
    Vec2 Size() const { return mSize; }

private:
    // True when the result fits without a broken word.
    bool Place(Typeface& font, const Style& style, float fontSize);
    Line PlaceLine(Typeface& font, std::size_t begin, float gap, float width);

    std::vector<Character> mCharacters;
    std::vector<Line> mLines;
    float mFontSize = 0;
    Vec2 mSize;
    bool mBrokeWord = false;
};

}  // namespace kw
