#pragma once

#include "board/BlockType.h"
#include "playscene/effects/EffectPlayer.h"

namespace kw {

class ParticleSystem;

// A wind ball's ray, which spins as it flies. Fields: MainParticle, WindRayColorGlow, RotateTransform, RotationSpeed.
class WindRayParticlePlayer : public EffectPlayer {
    KW_TYPE(WindRayParticlePlayer, EffectPlayer);

public:
    void Play() override;
    // Stops and clears the particles.
    void HardStop();
    // The rays of all colours glow alike.
    void SetColor(MatchColorType color);
    // Replaces the running move. Returning the ray kills it.
    Tween PlayRayReachedAnimation(Vec3 endPosition, float duration);

protected:
    void Update() override;
    void OnDisable() override;

private:
    Ref<ParticleSystem> WindRayColorGlow;
    Ref<ParticleSystem> MainParticle;
    Ref<SceneObject> RotateTransform;
    float RotationSpeed = 0;
    Tween mRayMove;
};

}  // namespace kw
