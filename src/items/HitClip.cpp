#include "items/HitClip.h"

#include "engine/animation/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

constexpr float kFadeSeconds = 0.12f;
constexpr int kLift = 500;

}  // namespace

void HitClip::Hide(SpriteAnim& animator) {
    animator.Stop();
    animator.CahcedSpriteRenderer()->SetSprite(nullptr);
}

void HitClip::Play(SpriteAnim& animator, Color color) const {
    animator.PlayAnimation(name, speed);
    const AnimationClip* shown = animator.GetCurrentAnimation().get();
    // This first runs an earlier fade to its end, so the colour has to come after it.
    animator.DeadWaitForRecycle(fadesAfterClip && shown ? shown->Length() : secondsUntilFade, kFadeSeconds);
    animator.CahcedSpriteRenderer()->SetColor(color);
}

void HitClip::PlayInFrontOf(Sorting item, SpriteAnim& animator, Color color) const {
    (item + kLift).ApplyTo(*animator.CahcedSpriteRenderer());
    Play(animator, color);
}

}  // namespace kw
