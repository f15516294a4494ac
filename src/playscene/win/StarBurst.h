#pragma once

#include "playscene/effects/TrailParticlePlayer.h"

namespace kw {

// Marks the world position at which a dialog's star has landed.
inline void PlayStarGainExplodeParticle(Vec3 position) {
    constexpr float kSeconds = 3;
    TrailParticlePlayer::PlayAt("Game/ComboCreationParticle", position, kSeconds);
}

}  // namespace kw
