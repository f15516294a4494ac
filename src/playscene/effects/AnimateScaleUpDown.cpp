/*
 * Loops a scale tween up to upScale and back, 0.96 s a round at the default 0.48 s per half.
 */
#include "playscene/effects/AnimateScaleUpDown.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {

KW_DEFINE_TYPE(AnimateScaleUpDown) {
    type.Field("upScale", &AnimateScaleUpDown::upScale);
    type.Field("p_duration", &AnimateScaleUpDown::p_duration);
}

void AnimateScaleUpDown::StartAnimation() {
    mSequence.Kill();
    // Stopping leaves the scale wherever it was, so without this a restart would begin from a
    // half-grown size.
    Owner().SetLocalScale(orgScale);
    mSequence = Tweens::NewSequence(this)
                    .Append(Tweens::Scale(Owner(), upScale, p_duration))
                    .Append(Tweens::Scale(Owner(), orgScale, p_duration))
                    .SetLoops(kEndlessLoops);
}

void AnimateScaleUpDown::OnCreate() {
    orgScale = Owner().LocalScale();
}

}  // namespace kw
