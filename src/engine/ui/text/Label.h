#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Typeface.h"

namespace kw {

// UTF-8 text. Given a width it wraps; given a height or a line limit too, it shrinks until it fits. Its glyphs are
// rasterised for the size that they really have in the window.
//
// A material with "_OutlineColor" and "_OutlineWidth" is not drawn with: it gives the label that outline, in UI pixels.
class Label : public Widget {
    KW_TYPE(Label, Widget);

public:
    const std::string& Text() const { return mText; }
    void SetText(std::string_view text);

    const std::shared_ptr<Typeface>& GetFont() const { return mFont; }
    void SetFont(std::shared_ptr<Typeface> font);
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size);

    // Added between characters and between lines.
    Vec2 Spacing() const { return mSpacing; }
    void SetSpacing(Vec2 spacing);

    Vec2 Size() override;
    const TextLayout& Layout();

    // Shows only the first characters, where they stand in the whole text.
    void SetVisibleCharacters(std::optional<std::size_t> count);
    // Shows a bar before the character of that index.
    void SetCaret(std::optional<std::size_t> index);

protected:
    void OnShow(float pixelsPerWorldUnit) override;
    void OnFill(Geometry& geometry) override;

private:
    struct Outline {
        float width = 0;
        Color color = kBlack;

        static void Describe(Fields<Outline>& fields);
    };

    struct Shadow {
        Vec2 offset;
        Color color = kBlack.WithAlpha(0.4f);

        static void Describe(Fields<Shadow>& fields);
    };

    // One layer of the text: its shadow, its outline or its face.
    struct Pass {
        Vec2 offset;
        int texels = 0;
        int outlineTexels = 0;
        Color color;
    };

    int TexelsPerEm(float pixelsPerUnit);
    void AddPass(const Pass& pass, std::vector<Quad>& quads);

    std::string mText;
    std::shared_ptr<Typeface> mFont;
    int mFontSize = 32;
    std::optional<Pivot> mAlign;  // where the text sits in the rectangle; as the pivot unless given
    Vec2 mSpacing;
    int mMaxLines = 0;
    Outline mOutline;
    Shadow mShadow;

    std::optional<std::size_t> mVisibleCharacters;
    std::optional<std::size_t> mCaret;
    TextLayout mLayout;
    std::optional<TextLayout::Style> mLaidOutAs;  // empty when the text or the font has changed
    float mPixelsPerUnit = 0;                     // what the glyphs are rasterised for
    std::optional<float> mRasterisedAt;           // the real scale that this was chosen for
    float mLastPixelsPerUnit = -1;
};

}  // namespace kw
