#pragma once

#include "engine/scene/SceneObject.h"

namespace kw {

// The space between two marker objects that a designer has pinned to the screen, in whole units.
struct MarkerSpan {
    // Measures in the local units of `space`, and hides the markers.
    static MarkerSpan Take(SceneObject& top, SceneObject& bottom, const SceneObject& space) {
        // Going through the world blurs whole numbers, and the rounding below would turn that into a unit.
        const auto placeOf = [&](const SceneObject& marker) {
            return glm::round(Vec2(space.InverseTransformPoint(marker.Position())) * 64.f) / 64.f;
        };
        const Vec2 from = placeOf(bottom), to = placeOf(top);
        top.SetActive(false);
        bottom.SetActive(false);
        return {glm::floor((from + to) / 2.f), glm::abs(glm::ceil(to - from))};
    }

    Vec2 middle;
    Vec2 size;
};

}  // namespace kw
