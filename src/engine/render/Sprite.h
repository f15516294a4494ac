#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/Texture.h"

namespace kw {

// Where a sprite lies in its texture and how it is placed. This is also its stored form in an atlas.
struct SpriteLayout {
    std::string name;
    // x, y, width and height in texels, from the top left of the texture.
    Vec4 rect;
    // From (0, 0) at the sprite's bottom left to (1, 1) at its top right.
    Vec2 pivot{0.5f};
    // The margins that slicing does not stretch, in texels: left, bottom, right, top.
    Vec4 border;
    // Texels per local unit, which under the UI root is a UI pixel.
    float density = 1;

    static void Describe(Fields<SpriteLayout>& fields);
};

// A rectangle of a texture. A field names one as "atlas#sprite", or makes one of a whole texture with the record
// {"texture": NAME, "pivot": [x, y]}.
class Sprite : public Asset {
    KW_TYPE(Sprite, Asset);

public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, const SpriteLayout& layout);

    static std::shared_ptr<Sprite> OfWholeTexture(std::shared_ptr<Texture> texture, Vec2 pivot, float density);

    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    const Rect& Uv() const { return mUv; }

    // In local units: the natural size, the rectangle around the pivot, and the left, bottom, right and top margins.
    Vec2 Size() const { return mBounds.Size(); }
    const Rect& Bounds() const { return mBounds; }
    Vec4 Border() const { return mBorder; }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    void Lay(const SpriteLayout& layout);

    std::shared_ptr<Texture> mTexture;
    Rect mUv;
    Rect mBounds;
    Vec4 mBorder;
};

}  // namespace kw
