#pragma once

#include <string_view>
#include <vector>

#include "playscene/effects/EffectPlayer.h"

namespace kw {

class ParticleSystem;

// The player of most effects. It plays whatever particle systems are active on and below its object at its creation.
class TrailParticlePlayer : public EffectPlayer {
    KW_TYPE(TrailParticlePlayer, EffectPlayer);

public:
    static TrailParticlePlayer* PlayAt(std::string_view file, Vec3 position, float seconds);

    void Play() override;
    // The emitted particles live on.
    void Stop();
    // Also clears the particles.
    void SetLoop(bool loop);

protected:
    void OnCreate() override;

private:
    std::vector<Ref<ParticleSystem>> mSystems;
};

}  // namespace kw
