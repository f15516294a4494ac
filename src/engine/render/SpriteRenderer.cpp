/*
 * Turns the sprite, tint, flips and optional size into one quad in the draw list, or into none
 * without a sprite or with an alpha of 0 or less.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::mSprite);
    type.Field("color", &SpriteRenderer::mColor);
    type.Field("flipX", &SpriteRenderer::mFlipX);
    type.Field("flipY", &SpriteRenderer::mFlipY);
    type.Field("size", &SpriteRenderer::mSize);
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!mSprite || mColor.a <= 0) return;
    Vec2 stretch(mFlipX ? -1 : 1, mFlipY ? -1 : 1);
    if (mSize) stretch *= *mSize / mSprite->Size();
    // Scaling is about the pivot, and a flip swaps the ends: bounds from -1 to 3 with a size of 8
    // and flipX become 2 to -6.
    const Rect area{mSprite->Bounds().min * stretch, mSprite->Bounds().max * stretch};
    list.AddQuads({SharedMaterial().get(), mSprite->GetTexture().get(), Clips()}, GetSortKey(), 1).front() =
        MakeQuad(Owner().LocalToWorld(), area, mSprite->Uv(), ToRgba8(mColor));
}

}  // namespace kw
