/*
 * Turns a line of points into a strip of quads, one for each pair of neighbouring points, and adds
 * them to the draw list. Width, colour and the texture's u all follow the share of the length
 * covered so far, not the point's index, so unevenly spaced points do not distort the band.
 */
#include "engine/render/effects/RibbonRenderer.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace kw {
namespace {

// The unit vector to the left of the band at that point, halving the bend there.
Vec3 LeftAt(std::span<const Vec3> points, std::size_t index) {
    // The clamped neighbours give an end point the direction of its one segment, and an inner
    // point that of the line from the point before to the point after.
    const Vec2 along = points[std::min(index + 1, points.size() - 1)] - points[index > 0 ? index - 1 : 0];
    const float length = glm::length(along);
    return length > 0 ? Vec3(-along.y, along.x, 0) / length : Vec3();
}

}  // namespace

KW_DEFINE_TYPE(RibbonRenderer) {
    type.Field("sprite", &RibbonRenderer::mSprite);
    type.Field("width", &RibbonRenderer::mWidth);
    type.Field("color", &RibbonRenderer::mColor);
}

void RibbonRenderer::SubmitRibbon(DrawList& list, std::span<const Vec3> points) const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    // This also catches zero or one point, for which `points.size() - 1` would be no usable quad
    // count.
    if (length <= 0) return;

    const Rect uv = mSprite ? mSprite->Uv() : Rect{Vec2(0), Vec2(1)};
    const DrawState state{SharedMaterial().get(), mSprite ? mSprite->GetTexture().get() : nullptr, Clips()};
    const std::span<Quad> quads = list.AddQuads(state, GetSortKey(), points.size() - 1);
    const float halfWidthScale = mWidthMultiplier * glm::length(EffectToWorld().x) / 2;

    float covered = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) covered += glm::distance(points[i - 1], points[i]);
        const float fraction = covered / length;
        const Vec3 side = LeftAt(points, i) * (mWidth.Evaluate(fraction) * halfWidthScale);
        const float u = Lerp(uv.min.x, uv.max.x, fraction);
        const Rgba8 color = ToRgba8(mColor.Evaluate(fraction));
        const Vertex right{points[i] - side, {u, uv.min.y}, color};
        const Vertex left{points[i] + side, {u, uv.max.y}, color};
        // Each inner point closes one quad and opens the next, so neighbours share an edge: three
        // points fill quads 0 and 1.
        if (i > 0) quads[i - 1] = {quads[i - 1][0], quads[i - 1][1], left, right};
        if (i < quads.size()) quads[i] = {right, left};
    }
}

}  // namespace kw
