#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class ParticleSystem;

// Plays the particle systems of a pooled effect and gives the effect back.
class TrailParticlePlayer : public Component {
    KW_TYPE(TrailParticlePlayer, Component);

public:
    // Spawns the template without a parent at a world position, plays it and returns it after `seconds`. Null when the
    // template or its player is missing.
    static TrailParticlePlayer* PlayAt(std::string_view file, Vec3 position, float seconds);

    void Play();
    // The emitted particles live on.
    void Stop();
    // Also clears the particles.
    void SetLoop(bool loop);

    // A second call starts the delay over.
    void DeadToGreenRecycle(float seconds);
    void DeadToInstantly();

protected:
    void OnCreate() override;
    void OnDisable() override { mTimedReturn.Kill(); }

private:
    std::vector<Ref<ParticleSystem>> mSystems;
    Tween mTimedReturn;
};

}  // namespace kw
