#pragma once

#include <memory>

#include "engine/ui/text/Typeface.h"

namespace kw {

// A scalable font, whose glyphs are rasterised as they are needed, onto a texture that all fonts share. Stored, it has
// no fields and its payload is a TrueType file.
class Font : public Typeface {
    KW_TYPE(Font, Typeface);

public:
    Font();
    ~Font() override;

    float Advance(char32_t character) override;
    float Kerning(char32_t left, char32_t right) override;
    float CapHeight() override;
    Glyph GetGlyph(char32_t character, int texels, int outline) override;
    bool CanOutline() const override { return true; }
    std::shared_ptr<Texture> GetTexture() override;

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    struct Face;

    std::unique_ptr<Face> mFace;
};

}  // namespace kw
