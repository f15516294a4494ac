/*
 * Turns a rectangle of texels into what drawing needs: texture coordinates, bounds around the
 * pivot and border widths in units. Sprites made in code and sprites read from a record both end
 * in Lay, which needs the texture to be set already.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include <fmt/format.h>

namespace kw {
namespace {

struct StoredSprite {
    std::shared_ptr<Texture> texture;
    Vec2 pivot{0.5f};

    static void Describe(Fields<StoredSprite>& fields) {
        fields.Field("texture", &StoredSprite::texture);
        fields.Field("pivot", &StoredSprite::pivot);
    }
};

SpriteLayout WholeOf(const Texture& texture, Vec2 pivot, float density) {
    return {texture.Name(), Vec4(0, 0, texture.Width(), texture.Height()), pivot, texture.Border(), density};
}

}  // namespace

void SpriteLayout::Describe(Fields<SpriteLayout>& fields) {
    fields.Field("name", &SpriteLayout::name);
    fields.Field("rect", &SpriteLayout::rect);
    fields.Field("pivot", &SpriteLayout::pivot);
    fields.Field("border", &SpriteLayout::border);
    fields.Field("density", &SpriteLayout::density);
}

KW_DEFINE_TYPE(Sprite) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, const SpriteLayout& layout) : mTexture(std::move(texture)) {
    Lay(layout);
}

std::shared_ptr<Sprite> Sprite::OfWholeTexture(std::shared_ptr<Texture> texture, Vec2 pivot, float density) {
    // Reads the texture's name, size and border, so the texture must not be null.
    return std::make_shared<Sprite>(texture, WholeOf(*texture, pivot, density));
}

void Sprite::Read(const FieldSource& fields, ByteView) {
    const auto stored = fields.As<StoredSprite>();
    if (!stored.texture) fields.Fail("a sprite needs a texture");
    mTexture = stored.texture;
    Lay(WholeOf(*mTexture, stored.pivot, mTexture->Density()));
}

void Sprite::Lay(const SpriteLayout& layout) {
    const Vec2 whole = mTexture->Size();
    const Vec2 texels(layout.rect.z, layout.rect.w);
    // The layout counts y from the top, texture coordinates from the bottom. In a texture 100
    // high, a rectangle at y 10 with height 30 has its lower edge at 60.
    const Vec2 corner(layout.rect.x, whole.y - layout.rect.y - texels.y);
    const Rect texture{{}, whole};
    // Written as a negated test so that a density that is not a number fails too.
    if (!(layout.density > 0 && texels.x > 0 && texels.y > 0) || !texture.Contains(corner) ||
        !texture.Contains(corner + texels)) {
        throw DataError(fmt::format("sprite \"{}\" has a bad rectangle or density", layout.name));
    }
    SetName(layout.name);
    mUv = {corner / whole, (corner + texels) / whole};
    // Density is texels per unit: 64 by 32 texels at density 32 give 2 by 1 units, and a centred
    // pivot puts the bounds from (-1, -0.5) to (1, 0.5).
    const Vec2 size = texels / layout.density;
    mBounds = {-layout.pivot * size, (1.f - layout.pivot) * size};
    mBorder = layout.border / layout.density;
}

}  // namespace kw
