/*
 * Turns a texture, its own or its material's, into the picture that the image base class draws,
 * and works out which part of the widget's rectangle that picture covers. Sizes are in texels
 * divided by the texture's density, so a denser texture takes no more room.
 */
#include "engine/ui/TextureWidget.h"

#include <utility>

namespace kw {
namespace {

// At least 1 on each axis, so that DrawingArea can divide by it.
Vec2 WholeSize(const Texture& texture) {
    return glm::max(glm::round(Vec2(texture.Size()) / texture.Density()), 1.f);
}

// 1 for an odd side, 0 for an even one.
Vec2 Oddness(Vec2 size) {
    return glm::mod(size, 2.f);
}

// The middle share of `box` that has the proportions of `content`.
Rect FittedRegion(Vec2 content, Vec2 box) {
    // Content of 100 by 50 in a box of 100 by 100 gives scales 1 and 2, hence the full width and
    // the middle half of the height.
    const Vec2 scale = box / content;
    return Rect::Around(Vec2(0.5f), std::min(scale.x, scale.y) / scale);
}

}  // namespace

KW_DEFINE_TYPE(TextureWidget) {
    type.Field("texture", &TextureWidget::mTexture);
    type.Field("uvRect", &TextureWidget::mRectUV);
    type.Field("border", &TextureWidget::mBorder);
    type.Field("fixedAspect", &TextureWidget::mFixedAspect);
    type.Field("samplingOffset", &TextureWidget::mSamplingOffset);
}

std::shared_ptr<Texture> TextureWidget::MainTexture() {
    std::shared_ptr<Texture> own = GetTexture();
    return own || !GetMaterial() ? own : GetMaterial()->MainTexture();
}

void TextureWidget::SetTexture(std::shared_ptr<Texture> texture) {
    mTexture = std::move(texture);
    MarkAsChanged();
}

ImageWidget::Picture TextureWidget::GetPicture() {
    const std::shared_ptr<Texture> texture = MainTexture();
    if (!texture) return {};
    const Vec2 texels = texture->Size();
    const Vec2 corner(mRectUV.x, mRectUV.y), share(mRectUV.z, mRectUV.w);
    // One texel in UV units: at 100 texels a full rectangle is sampled from 0.01 to 0.99. The
    // picture's size below is not reduced by it.
    const Vec2 inset = mSamplingOffset ? 1.f / texels : Vec2(0);
    return {texture,
            {corner + inset, corner + share - inset},
            glm::abs(share) * texels / texture->Density(),
            mBorder.value_or(texture->Border() / texture->Density())};
}

Vec2 TextureWidget::PixelPerfectSize(const Picture& picture) const {
    // A texture of 5 by 4 at density 1 gives 6 by 4.
    const Vec2 size = WholeSize(*picture.texture);
    return size + Oddness(size);
}

Rect TextureWidget::DrawingArea(const Picture& picture) {
    Rect area = LocalRect();
    const DrawType type = DrawTypeFor(picture);
    if (type == DrawType::Simple || type == DrawType::Filled) {
        // A texture of one texel is a plain colour, which the correction would trim away altogether.
        const Vec2 size = WholeSize(*picture.texture);
        const Vec2 trim = Oddness(size) * area.Size() / size;
        for (const int axis : {0, 1}) {
            if (size[axis] == 1) continue;
            // The strip comes off the opposite side when the axis is flipped, so that it stays at
            // the same edge of the picture.
            if (IsFlipped(axis)) {
                area.min[axis] += trim[axis];
            } else {
                area.max[axis] -= trim[axis];
            }
        }
    }
    // The fitted region takes the place of the draw region, which has no effect here, and the
    // border is left out.
    if (mFixedAspect) return RegionOf(area, FittedRegion(PixelPerfectSize(picture), Size()), Vec4(0));
    return RegionOf(area, DrawRegion(), picture.border);
}

}  // namespace kw
