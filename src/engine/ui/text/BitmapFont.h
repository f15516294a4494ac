#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/ui/text/Typeface.h"

namespace kw {

class Sprite;

// Drawn letters: sprites of one atlas, side by side with their pivots on the middle of the line. A character without
// one is a gap. `size` is the font size at which the sprites have their natural size.
//
//     {"size": 64, "spacing": -4, "glyphs": {"0": "addons/atlas/Digits#0", "+": "addons/atlas/Digits#plus"}}
class BitmapFont : public Typeface {
    KW_TYPE(BitmapFont, Typeface);

public:
    float Advance(char32_t character) override;
    float CapHeight() override { return 0; }
    Glyph GetGlyph(char32_t character, int texels, int outline) override;
    std::shared_ptr<Texture> GetTexture() override { return mTexture; }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    void ReadGlyph(std::string_view text, const FieldSource& source);

    float mSize = 0;
    float mSpacing = 0;
    std::unordered_map<char32_t, std::shared_ptr<Sprite>> mSprites;
    std::shared_ptr<Texture> mTexture;
};

// Lets a template stand for a bitmap font.
class BitmapFontHolder : public Component {
    KW_TYPE(BitmapFontHolder, Component);

public:
    std::shared_ptr<BitmapFont> font;
};

}  // namespace kw
