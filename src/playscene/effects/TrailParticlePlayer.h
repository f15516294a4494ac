#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace kw {

// Plays the particle systems of a pooled effect and gives the effect back.
class TrailParticlePlayer : public Component {
    KW_TYPE(TrailParticlePlayer, Component);

public:
    // Spawns the template without a parent at a world position, plays it and returns it after `seconds`. Null when the
    // template or its player is missing.
    static TrailParticlePlayer* PlayAt(std::string_view file, Vec3 position, float seconds);
};

}  // namespace kw
