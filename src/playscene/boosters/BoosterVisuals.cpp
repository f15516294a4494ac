/*
 * Animates what the boosters show: the hammer runs through flight, swing, blow and rebound in one
 * routine, while the anvils only play their trail and shake the board, their movement being
 * tweened by the sweep. The visuals are pooled, so PlayIn sets up its parts at the start and puts
 * them away at the end.
 */
#include "playscene/boosters/BoosterVisuals.h"

#include "engine/animation/Animator.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "foundation/AudioSourceMgr.h"
#include "playscene/effects/BoardShake.h"
#include "playscene/motion/AutoMotionExtensions.h"

namespace kw {
namespace {

constexpr int kHammerSound = 531;
constexpr float kFlightSeconds = 0.64f;
constexpr float kSwingSeconds = 0.6f;
constexpr float kReboundSeconds = 0.8f;

constexpr Jolt kHammerJolt{0.08f, 4, 4};
constexpr Jolt kAnvilJolt{0.12f, 8, 2};

}  // namespace

KW_DEFINE_TYPE(Hammer2DBooster) {
    type.Field("ExplodeParticle", &Hammer2DBooster::ExplodeParticle);
    type.Field("HittedAnimator", &Hammer2DBooster::HittedAnimator);
}

Routine Hammer2DBooster::PlayIn(Vec3 target, std::function<void()> hit) {
    ExplodeParticle->Stop();
    // A completed earlier use has left this child switched off.
    HittedAnimator->Owner().SetActive(true);
    co_yield AutoMotionExtensions::MoveToGlobal(Owner(), target, kFlightSeconds, Ease::InBack);

    HittedAnimator->Play("Base Layer.play");
    AudioSourceMgr::PlaySound(kHammerSound);
    co_yield Seconds(kSwingSeconds);

    // The blow comes about 0.64 + 0.6 = 1.24 seconds after the start. The callback must hold a
    // function, as calling an empty one throws.
    ExplodeParticle->Play();
    hit();
    // Without a shake the wait is skipped.
    const Ref<ShakeAnimation> shake = ShakeBoard(kHammerJolt);
    while (shake && !shake->mIsShakedCompleted) co_yield kNextFrame;

    co_yield Seconds(kReboundSeconds);
    HittedAnimator->Play("Base Layer.idle");
    HittedAnimator->Owner().SetActive(false);
}

KW_DEFINE_TYPE(AnvilBooster) {
    type.Field("TrailSmokeParticle", &AnvilBooster::TrailSmokeParticle);
}

void AnvilBooster::PlayTrail() {
    TrailSmokeParticle->Play();
}

KW_DEFINE_TYPE(YoyoAnvilBooster) {}

// Static, so that the flight can take it as a plain callback.
void YoyoAnvilBooster::ShakeScreen() {
    ShakeBoard(kAnvilJolt, ShakeAnimation::Direction::Y);
}

KW_DEFINE_TYPE(RotorAnvilBooster) {}

void RotorAnvilBooster::ShakeScreen() {
    ShakeBoard(kAnvilJolt, ShakeAnimation::Direction::X);
}

}  // namespace kw
