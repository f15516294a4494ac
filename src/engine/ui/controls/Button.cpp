/*
 * Runs the click callbacks for primary touches, and keeps the target's resting colour for as long
 * as the tint is on.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "engine/ui/events/UiCamera.h"

namespace kw {

KW_DEFINE_TYPE(Button) {
    type.Field("target", &Button::mTarget);
    type.Field("pressedTint", &Button::mPressedTint);
    type.Field("onClick", &Button::onClick);
}

void Button::OnClick() {
    const UiTouch* touch = UiCamera::CurrentTouch();
    if (IsEnabled() && (!touch || touch->IsPrimary())) onClick.Run();
}

void Button::OnCreate() {
    if (!mTarget) mTarget = Owner().GetComponentInChildren<Widget>();
}

void Button::ShowHeld(bool held) {
    // A disabled button takes no new tint but still drops an old one.
    if (!mTarget || held == mRestingColor.has_value() || (held && !IsEnabled())) return;
    const Color shown = mTarget->GetColor();
    // Keeps the present alpha, so a fade during the press survives.
    mTarget->SetColor((held ? shown * mPressedTint : *mRestingColor).WithAlpha(shown.a));
    mRestingColor = held ? std::optional(shown) : std::nullopt;
}

}  // namespace kw
