#pragma once

#include "engine/scene/SceneObject.h"

// Layouts are kept on even UI pixels, so that their halves are whole.
namespace kw::PixelRounding {

// Negative numbers round the same way as positive ones.
constexpr int EvenDown(int pixels) {
    return pixels - (pixels & 1);
}
constexpr int EvenUp(int pixels) {
    return pixels + (pixels & 1);
}

// An anchor's place in the local units of `space`, without the noise of the way through world units, which rounding up
// would turn into a whole pixel.
inline Vec2 MeasureIn(const SceneObject& space, const SceneObject& anchor) {
    constexpr float kStepsPerPixel = 64;
    return glm::round(Vec2(space.InverseTransformPoint(anchor.Position())) * kStepsPerPixel) / kStepsPerPixel;
}

}  // namespace kw::PixelRounding
