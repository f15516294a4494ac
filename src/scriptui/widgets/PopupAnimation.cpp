/*
 * Plays the opening of a popup body as one tween sequence and passes triggers on to the animators
 * below. Both entry points call Capture first, which notes the animators and the body's resting
 * position and scale a single time, because each opening starts from those values and must end on
 * them.
 */
#include "scriptui/widgets/PopupAnimation.h"

#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "foundation/AudioSourceMgr.h"
#include "scriptui/motion/TweenExtension.h"

namespace kw {

KW_DEFINE_TYPE(PopupAnimation) {
    type.Field("mTarget", &PopupAnimation::mTarget);
}

void PopupAnimation::ShowPopup(std::function<void()> onOpened, int soundId) {
    Capture();
    const std::string id = std::to_string(InstanceId());
    // Killed before the body is reset, or the running sequence would go on changing its scale and
    // alpha.
    Tweens::Kill(id);
    AudioSourceMgr::PlaySound(soundId);

    SceneObject& body = *mTarget;
    body.SetActive(true);
    body.SetLocalPosition(mOriginalPosition);
    body.SetLocalScale(mOriginalScale * 0.92f);

    const auto scaleTo = [&](float factor, float seconds) {
        return Tweens::Scale(body, mOriginalScale * factor, seconds).SetEase(Ease::InSine);
    };
    const Sequence opening = Tweens::NewSequence(this).SetId(id).Append(scaleTo(1.08f, 0.2f));
    if (auto* panel = body.GetComponent<Panel>()) {
        panel->SetAlpha(0);
        opening.Insert(0, TweenExtension::DOFade(*panel, 1, 0.2f).SetEase(Ease::InSine));
    }
    // The scale runs from 0.92 to 1.08 at 0.2 s, 0.96 at 0.3 s and 1 at 0.4 s, when the callback
    // follows. The fade was inserted at 0, so it runs beside the first step.
    opening.Append(scaleTo(0.96f, 0.1f)).Append(scaleTo(1, 0.1f));
    if (onOpened) opening.AppendCallback(std::move(onOpened));
}

void PopupAnimation::PopupAnimatorState(std::string_view trigger) {
    Capture();
    for (const Ref<Animator>& animator : mAnimators) {
        if (!animator) continue;
        animator->ResetTrigger("Open");
        animator->ResetTrigger("Close");
        animator->SetTrigger(trigger);
    }
}

// A frame's `OnLoad` may open the popup before this component's creation callback has run.
void PopupAnimation::Capture() {
    // The flag is set on the first call, so a later one cannot take a half-played scale for the
    // resting one.
    if (std::exchange(mCaptured, true)) return;
    for (Animator* animator : Owner().GetComponentsInChildren<Animator>()) mAnimators.emplace_back(animator);
    if (!mTarget) return;
    mOriginalPosition = mTarget->LocalPosition();
    mOriginalScale = mTarget->LocalScale();
}

}  // namespace kw
