/*
 * Moves an object between its rest position and an offset from it in an endless mirrored sequence.
 * Starting passes through stopping, so each run begins at rest.
 */
#include "playscene/effects/AnimateUpDown.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {

KW_DEFINE_TYPE(AnimateUpDown) {
    type.Field("offset", &AnimateUpDown::offset);
    type.Field("p_duration", &AnimateUpDown::p_duration);
    type.Field("p_delay", &AnimateUpDown::p_delay);
}

void AnimateUpDown::Create(SceneObject& object, float duration, float delay, Vec3 offset) {
    AnimateUpDown& bob = object.GetOrAddComponent<AnimateUpDown>();
    bob.p_duration = duration;
    bob.p_delay = delay;
    bob.offset = offset;
    // Must precede the start, which puts the object back in the remembered rest position and would
    // undo a move made since.
    bob.ResetOrgPosition();
    bob.StartAnimation();
}

void AnimateUpDown::Stop(SceneObject& object) {
    if (auto* bob = object.GetComponent<AnimateUpDown>()) bob->StopAnimation();
}

void AnimateUpDown::StartAnimation() {
    StopAnimation();
    // By default a pass is 0.42 s up, 0.42 s down and 0.5 s still. Yoyo plays the next one
    // backwards, so two pauses meet and make 1 s.
    mSequence = Tweens::NewSequence(this)
                    .Append(Tweens::LocalMove(Owner(), *orgPosition + offset, p_duration))
                    .Append(Tweens::LocalMove(Owner(), *orgPosition, p_duration))
                    .AppendInterval(std::max(p_delay, 0.f))
                    .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void AnimateUpDown::StopAnimation() {
    mSequence.Kill();
    if (!orgPosition) ResetOrgPosition();
    Owner().SetLocalPosition(*orgPosition);
}

void AnimateUpDown::ResetOrgPosition() {
    orgPosition = Owner().LocalPosition();
}

}  // namespace kw
