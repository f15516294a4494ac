/*
 * Returns an effect to its pool now or later; each way out kills the timer, lest it recycle the
 * object during its next use.
 */
#include "playscene/effects/EffectPlayer.h"

#include "engine/tween/Tweens.h"

namespace kw {

KW_DEFINE_TYPE(EffectPlayer) {}

void EffectPlayer::DeadToGreenRecycle(float secs) {
    mTimedReturn.Kill();
    mTimedReturn = Tweens::NewSequence(this).AppendInterval(secs).OnComplete(this, [this] { DeadToInstantly(); });
}

void EffectPlayer::DeadToInstantly() {
    mTimedReturn.Kill();
    PrefabPoolExtensions::GreenRecycle(Owner());
}

void EffectPlayer::OnDisable() {
    mTimedReturn.Kill();
}

}  // namespace kw
