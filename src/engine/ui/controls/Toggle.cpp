/*
 * Flips a value on primary clicks and shows the object that matches it. SetValue passes over an
 * equal value, so it runs the callbacks only at changes.
 */
#include "engine/ui/controls/Toggle.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "engine/ui/events/UiCamera.h"

namespace kw {

KW_DEFINE_TYPE(Toggle) {
    type.Field("value", &Toggle::mValue);
    type.Field("on", &Toggle::mOn);
    type.Field("off", &Toggle::mOff);
    type.Field("onChange", &Toggle::onChange);
}

void Toggle::SetValue(bool value) {
    if (std::exchange(mValue, value) == value) return;
    // Comes first, so that the callbacks find the matching object active.
    Show();
    onChange.Run();
}

Widget* Toggle::ActiveSprite() const {
    return mOn ? mOn->GetComponent<Widget>() : nullptr;
}

void Toggle::OnClick() {
    const UiTouch* touch = UiCamera::CurrentTouch();
    if (IsEnabled() && (!touch || touch->IsPrimary())) SetValue(!mValue);
}

void Toggle::Show() {
    if (mOn) mOn->SetActive(mValue);
    if (mOff) mOff->SetActive(!mValue);
}

}  // namespace kw
