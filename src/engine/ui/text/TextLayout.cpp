/*
 * Decodes UTF-8 text once into characters, then breaks them into lines and gives each character
 * its pen position. Every size that is tried goes through Place, which rebuilds the lines and
 * positions from the start by calling PlaceLine until the characters run out. The last call of
 * Place therefore decides what the accessors return.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <optional>

#include "engine/core/Utf8.h"
#include "engine/ui/text/Typeface.h"

namespace kw {
namespace {

constexpr float kLineEms = 1.2f;
constexpr float kSlack = 0.01f;
constexpr char32_t kReplacement = U'\uFFFD';

// From here on scripts have no blanks between their words.
constexpr char32_t kFirstIdeograph = U'\u2E80';

bool MayBreakBetween(char32_t left, char32_t right) {
    return left == U' ' || left == U'-' || right >= kFirstIdeograph;
}

}  // namespace

void TextLayout::Build(std::string_view text, Typeface& font, const Style& style) {
    mCharacters.clear();
    while (!text.empty()) {
        const char32_t code = Utf8::Take(text).value_or(kReplacement);
        // Dropping the carriage return makes CR LF a single break; other control characters, such
        // as a tab, become blanks.
        if (code != U'\r') mCharacters.push_back({.code = code < U' ' && code != U'\n' ? U' ' : code});
    }

    const bool mayShrink = style.box.y > 0 || style.maxLines > 0;
    if (Place(font, style, style.fontSize) || !mayShrink) return;

    // Halves the range of whole sizes: from 32 it tries 16, then 24 if that fitted or 8 if not.
    // Size 1 is the floor and is used even if the text does not fit there.
    int fitting = 1, tooLarge = CeilToInt(style.fontSize);
    while (tooLarge - fitting > 1) {
        const int size = fitting + (tooLarge - fitting) / 2;
        (Place(font, style, static_cast<float>(size)) ? fitting : tooLarge) = size;
    }
    // The last size tried may have been too large, so the fitting one is placed again.
    Place(font, style, static_cast<float>(fitting));
}

bool TextLayout::Place(Typeface& font, const Style& style, float fontSize) {
    // Spacing shrinks with the text: 4 at size 32 becomes 2 at size 16.
    const Vec2 spacing = style.spacing * (fontSize / style.fontSize);
    const float firstBaseline = fontSize * (1 + font.CapHeight()) / 2;
    mFontSize = fontSize;
    mBrokeWord = false;
    mLines.clear();
    mSize = {};

    float top = 0;
    for (bool more = true; more; top += fontSize * kLineEms + spacing.y) {
        Line line = PlaceLine(font, mLines.empty() ? 0 : mLines.back().end, spacing.x, style.box.x);
        line.baseline = top + firstBaseline;
        mLines.push_back(line);
        mSize = {std::max(mSize.x, line.width), top + fontSize};
        // A final line break opens one more, empty line, so "a\n" has two.
        more = line.end < mCharacters.size() || (line.end > line.begin && mCharacters.back().code == U'\n');
    }

    const auto within = [](float extent, float limit) { return limit <= 0 || extent <= limit + kSlack; };
    return !mBrokeWord && within(mSize.x, style.box.x) && within(mSize.y, style.box.y) &&
           within(static_cast<float>(mLines.size()), static_cast<float>(style.maxLines));
}

TextLayout::Line TextLayout::PlaceLine(Typeface& font, std::size_t begin, float gap, float width) {
    Line line{.begin = begin, .end = begin};
    std::optional<Line> beforeWord;
    for (char32_t previous = 0; line.end < mCharacters.size();) {
        Character& character = mCharacters[line.end];
        character.x = line.endX;
        if (character.code == U'\n') {
            ++line.end;
            break;
        }

        if (previous) character.x += font.Kerning(previous, character.code) * mFontSize;
        const float right = character.x + font.Advance(character.code) * mFontSize;
        if (character.code != U' ') {
            // The copy ends just before this character, so going back to it starts the next line
            // with the whole word.
            if (line.width > 0 && MayBreakBetween(previous, character.code)) beforeWord = line;
            // The test of previous leaves at least one character on each line; without it a very
            // narrow box would keep Place looping forever.
            if (width > 0 && right > width + kSlack && previous) {
                mBrokeWord |= !beforeWord;
                return beforeWord.value_or(line);
            }
            line.width = right;
        }
        line.endX = right + gap;
        ++line.end;
        previous = character.code;
    }
    return line;
}

}  // namespace kw
