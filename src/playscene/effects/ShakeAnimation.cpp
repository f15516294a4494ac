/*
 * Shakes an object in two stages: a routine that jumps to a random place each frame, then a tween
 * that eases it back. The component then destroys itself, and OnDisable, the common exit, restores
 * the position and reports completion.
 */
#include "playscene/effects/ShakeAnimation.h"

#include "app/GameAppLogic.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

constexpr float kEaseBackSeconds = 0.12f;

}  // namespace

KW_DEFINE_TYPE(ShakeAnimation) {}

void ShakeAnimation::Shake(float duration, float min, float max, Direction direction) {
    Interrupt();
    // Nothing runs on an inactive object, and nobody must be left waiting.
    mIsShakedCompleted = !IsActiveAndEnabled();
    if (mIsShakedCompleted) return;
    // Kept if already set: during a shake the present position is a jittered one and would shift
    // the rest position.
    if (!mLocalPos) mLocalPos = Owner().LocalPosition();
    StartRoutine(Jitter(Time::Now() + duration, min, max, direction));
}

void ShakeAnimation::Cancel(SceneObject& object) {
    if (auto* shake = object.GetComponent<ShakeAnimation>()) shake->DestroyNow();
}

void ShakeAnimation::OnDisable() {
    Interrupt();
    if (mLocalPos) Owner().SetLocalPosition(*mLocalPos);
    mLocalPos.reset();
    mIsShakedCompleted = true;
}

Routine ShakeAnimation::Jitter(double finishTime, float min, float max, Direction direction) {
    const Vec3 rest = *mLocalPos;
    // A duration of 0 skips the jitter and goes straight to the ease.
    while (Time::Now() < finishTime) {
        // With rest.x 10, min 3 and max 5, x falls between 7 and 15.
        const float x = direction == Direction::Y ? rest.x : GameAppLogic::Random(rest.x - min, rest.x + max);
        const float y = direction == Direction::X ? rest.y : GameAppLogic::Random(rest.y - min, rest.y + max);
        Owner().SetLocalPosition({x, y, 0});
        co_yield kNextFrame;
    }
    // Removed at once, so that a shake later in that frame gets a new component.
    mEaseBack = Tweens::LocalMove(Owner(), rest, kEaseBackSeconds).SetEase(Ease::OutBack);
    mEaseBack.OnComplete(this, [this] { DestroyNow(); });
}

void ShakeAnimation::Interrupt() {
    StopAllRoutines();
    // Also drops the pending DestroyNow, which would remove the component in the middle of a new
    // shake.
    mEaseBack.Kill();
}

}  // namespace kw
