#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "items/HitClip.h"

namespace kw {

class SceneObject;
class SpriteRenderer;

// A pooled effect that plays a sprite clip along with its particles.
struct ClipEffect {
    // With the animator on a child, which is given the scale of the screen times `scale`.
    void PlayAt(Vec3 position, std::string_view child, float scale = 1) const;
    // With the animator on the effect's root, which is given the scale of `item` but does not stay with it.
    // Returns the animator's renderer, if there is one.
    SpriteRenderer* PlayOver(const SceneObject& item, Vec3 position, Color color = kWhite) const;

    std::string_view file;
    float seconds;
    int poolId;
    HitClip clip;
};

}  // namespace kw
