/*
 * Shows a clamped value by cutting or squeezing the fill and moving the thumb to its end. A slider
 * turns the touched point into a fraction of the fill's width for SetValue, which redraws before
 * it runs the callbacks.
 */
#include "engine/ui/controls/ProgressBar.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/events/UiCamera.h"

namespace kw {

KW_DEFINE_TYPE(ProgressBar) {
    type.Field("value", &ProgressBar::mValue);
    type.Field("fill", &ProgressBar::mFill);
    type.Field("thumb", &ProgressBar::mThumb);
    type.Field("onChange", &ProgressBar::onChange);
}

void ProgressBar::SetValue(float value) {
    if (std::exchange(mValue, Clamp01(value)) == Clamp01(value)) return;
    Show();
    onChange.Run();
}

void ProgressBar::Show() {
    if (!mFill) return;
    if (mFill->GetDrawType() == DrawType::Filled) {
        mFill->SetFillAmount(mValue);
    } else {
        // Squeezed to nothing, a sliced picture would still show its borders.
        mFill->SetDrawRegion({Vec2(0), Vec2(mValue, 1)});
        mFill->SetEnabled(mValue > 0);
    }

    if (!mThumb) return;
    const Rect track = mFill->LocalRect();
    const float end = Lerp(track.min.x, track.max.x, mValue);
    const SceneObject& fill = mFill->Owner();
    const Vec3 old = mThumb->LocalPosition();
    // Carries the end into the space that both share: a track from -50 to 50 at 0.75 ends at 25,
    // so a fill at 10 with scale 2 puts the thumb at 60.
    mThumb->SetLocalPosition({fill.LocalPosition().x + fill.LocalScale().x * end, old.y, old.z});
}

KW_DEFINE_TYPE(Slider) {}

void Slider::OnPress(bool pressed) {
    if (pressed) FollowTouch();
}

void Slider::FollowTouch() {
    const UiTouch* touch = UiCamera::CurrentTouch();
    const Camera* camera = UiCamera::CurrentCamera();
    // A camera implies a touch, since both come from the current pointer.
    if (!IsEnabled() || !Fill() || !camera || !touch->IsPrimary()) return;

    const SceneObject& space = Fill()->Owner();
    const Ray ray = camera->ScreenPointToRay(touch->position);
    const std::optional<float> distance = ray.DistanceToPlane(space.Position(), space.Rotation() * Vec3(0, 0, 1));
    if (!distance) return;
    const Rect track = Fill()->LocalRect();
    // Beyond the ends this leaves the range from 0 to 1, and SetValue clamps it.
    SetValue((space.InverseTransformPoint(ray.At(*distance)).x - track.min.x) / track.Size().x);
}

}  // namespace kw
