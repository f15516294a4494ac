/*
 * Serves glyphs from ready-made sprites: reading fills a map from character to sprite, and
 * measuring and drawing look characters up in it. Sprite units are divided by the font's size to
 * give ems, which is why reading refuses a size that is not above 0.
 */
#include "engine/ui/text/BitmapFont.h"

#include "engine/core/Utf8.h"
#include "engine/render/Sprite.h"

namespace kw {
namespace {

constexpr float kGapEms = 0.3f;

}  // namespace

KW_DEFINE_TYPE(BitmapFont) {}

KW_DEFINE_TYPE(BitmapFontHolder) {
    type.Field("font", &BitmapFontHolder::font);
}

// With size 64 and spacing -4, a sprite 36 wide advances the pen by (36 - 4) / 64 = 0.5 em.
float BitmapFont::Advance(char32_t character) {
    const auto found = mSprites.find(character);
    return found == mSprites.end() ? kGapEms : (found->second->Size().x + mSpacing) / mSize;
}

Typeface::Glyph BitmapFont::GetGlyph(char32_t character, int /*texels*/, int /*outline*/) {
    const auto found = mSprites.find(character);
    if (found == mSprites.end()) return {};
    const Sprite& sprite = *found->second;
    // Half the spacing goes on each side, so a negative one makes neighbours overlap evenly.
    const Vec2 bottomLeft(mSpacing / 2, sprite.Bounds().min.y);
    return {{bottomLeft / mSize, (bottomLeft + sprite.Size()) / mSize}, sprite.Uv()};
}

void BitmapFont::Read(const FieldSource& fields, ByteView /*payload*/) {
    for (const auto& [name, value] : fields.Members()) {
        if (name == "size") {
            mSize = value.As<float>();
        } else if (name == "spacing") {
            mSpacing = value.As<float>();
        } else if (name == "glyphs") {
            for (const auto& [text, sprite] : value.Members()) ReadGlyph(text, sprite);
        } else {
            value.Fail("unknown field");
        }
    }
    // Checked after the loop, so that a missing size, still 0, fails too.
    if (mSize <= 0) fields.Fail("the size must be above 0");
}

void BitmapFont::ReadGlyph(std::string_view text, const FieldSource& source) {
    const std::optional<char32_t> character = text.empty() ? std::nullopt : Utf8::Take(text);
    if (!character || !text.empty()) source.Fail("expected a single character");
    const auto sprite = source.As<std::shared_ptr<Sprite>>();
    // The first sprite sets the atlas for the rest.
    if (!sprite || (mTexture && sprite->GetTexture() != mTexture)) source.Fail("expected a sprite of the font's atlas");
    mTexture = sprite->GetTexture();
    mSprites[*character] = sprite;
}

}  // namespace kw
