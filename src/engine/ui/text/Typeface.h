#pragma once

#include <memory>

#include "engine/core/Asset.h"

namespace kw {

class Texture;

// What a label is set in. All measures are in ems, so a layout is the same at every size and on every screen.
class Typeface : public Asset {
    KW_TYPE(Typeface, Asset);

public:
    struct Glyph {
        Rect area;  // around the pen, which is on the baseline; empty for a blank
        Rect uv;
    };

    virtual float Advance(char32_t character) = 0;
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/) { return 0; }
    virtual float CapHeight() = 0;

    // The picture of a character with that many texels to the em, thickened all round by `outline` of them.
    virtual Glyph GetGlyph(char32_t character, int texels, int outline) = 0;
    virtual bool CanOutline() const { return false; }

    // Where the glyphs are. A `GetGlyph` may move on to another texture; earlier glyphs stay good on theirs.
    virtual std::shared_ptr<Texture> GetTexture() = 0;
};

}  // namespace kw
