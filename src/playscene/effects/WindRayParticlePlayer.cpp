/*
 * Plays a ray's particles, flies it to a target and turns its RotateTransform a little each frame.
 * The flight is a tween on the object itself and independent of the spin, so a ray without a
 * RotateTransform still flies.
 */
#include "playscene/effects/WindRayParticlePlayer.h"

#include "engine/core/Time.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

constexpr Color kGlow = kWhite.WithAlpha(0.6f);
constexpr float kDegreesPerSpeedUnit = 5;

}  // namespace

KW_DEFINE_TYPE(WindRayParticlePlayer) {
    type.Field("WindRayColorGlow", &WindRayParticlePlayer::WindRayColorGlow);
    type.Field("MainParticle", &WindRayParticlePlayer::MainParticle);
    type.Field("RotateTransform", &WindRayParticlePlayer::RotateTransform);
    type.Field("RotationSpeed", &WindRayParticlePlayer::RotationSpeed);
}

void WindRayParticlePlayer::Play() {
    if (MainParticle) MainParticle->Play();
    if (WindRayColorGlow) WindRayColorGlow->Play();
}

void WindRayParticlePlayer::HardStop() {
    for (ParticleSystem* system : {MainParticle.Get(), WindRayColorGlow.Get()}) {
        if (!system) continue;
        system->Stop();
        system->Clear();
    }
}

void WindRayParticlePlayer::SetColor(MatchColorType /*color*/) {
    if (WindRayColorGlow) WindRayColorGlow->SetStartColor(kGlow);
}

Tween WindRayParticlePlayer::PlayRayReachedAnimation(Vec3 endPosition, float duration) {
    // Two moves at once would both write the position.
    mRayMove.Kill();
    mRayMove = Tweens::Move(Owner(), endPosition, duration);
    return mRayMove;
}

void WindRayParticlePlayer::Update() {
    if (!RotateTransform) return;
    // Scaled by the frame time, so the rate is steady: a RotationSpeed of 36 makes 180 degrees a
    // second, or 3 in a frame of 1/60 s.
    const Quat turn = FromEulerAngles({0, 0, RotationSpeed * kDegreesPerSpeedUnit * Time::Delta()});
    // Normalized because rounding in repeated products would slowly pull the rotation away from
    // unit length.
    RotateTransform->SetLocalRotation(glm::normalize(RotateTransform->LocalRotation() * turn));
}

void WindRayParticlePlayer::OnDisable() {
    // The base must run too, as it cancels the timed return.
    EffectPlayer::OnDisable();
    mRayMove.Kill();
}

}  // namespace kw
