/*
 * Three followers that place or size their object once a StretchedSticker has run. DelegateSticker
 * and ResizeBoxSticker work from the container's raw size and local scale, whereas PhotoTack
 * ignores the size and copies a marker's position. PhotoTack listens to the later event, so
 * markers pinned by followers of the first one are already in place.
 */
#include "scriptui/layout/Stickers.h"

#include "engine/device/Screen.h"
#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"

namespace kw {
namespace {

// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 AnchorOf(DelegateSticker::Side side) {
    using enum DelegateSticker::Side;
    switch (side) {
        case Top: return PivotOffset(Pivot::Top);
        case Bottom: return PivotOffset(Pivot::Bottom);
        case Left: return PivotOffset(Pivot::Left);
        case Right: return PivotOffset(Pivot::Right);
        case Center: return PivotOffset(Pivot::Center);
        case TopLeft: return PivotOffset(Pivot::TopLeft);
        case TopRight: return PivotOffset(Pivot::TopRight);
        case BottomRight: return PivotOffset(Pivot::BottomRight);
        // None ends up here as well, and so pins to the bottom left.
        default: return PivotOffset(Pivot::BottomLeft);
    }
}

// The vertical insets apply crosswise, and the upper one stands in for a lower one that is next to nothing.
Rect InsideSafeArea(const Rect& area) {
    constexpr float kLeastInset = 2;

    const Vec2 screen = Screen::Size();
    const Rect safe = Screen::SafeArea();
    // Converts pixels to the container's units. The lower limit of 2 keeps a screen reported as
    // empty from causing a division by zero.
    const Vec2 unitsPerPixel = area.Size() / glm::max(screen, 2.f);
    const Vec2 low = unitsPerPixel * glm::max(safe.min, 0.f);
    const Vec2 high = unitsPerPixel * glm::max(screen - safe.max, 0.f);
    // At one unit per pixel, insets of 60 below and 100 above raise the bottom edge by 100 and
    // lower the top edge by 60. With 0 below and 100 above, both edges move in by 100.
    return {area.min + Vec2(low.x, high.y), area.max - Vec2(high.x, low.y < kLeastInset ? high.y : low.y)};
}

}  // namespace

KW_DEFINE_TYPE(DelegateSticker) {
    type.Field("applySafeArea", &DelegateSticker::mApplySafeArea);
    type.Field("side", &DelegateSticker::mSide);
    type.Field("borderPadding", &DelegateSticker::mBorderPadding);
}

void DelegateSticker::Fit(StretchedSticker& sticker) {
    const SceneObject& container = sticker.Owner();
    // The container's local position is taken as the middle of its area, so its pivot has to be
    // there.
    Rect area = Rect::Around(container.LocalPosition(), Vec2(container.LocalScale()) * sticker.RawSize());
    if (mApplySafeArea) area = InsideSafeArea(area);

    // For an area from (-320, -480) to (320, 480), TopLeft gives (-320, 480), and a padding of
    // (10, -10) moves that to (-310, 470). Positive padding goes right and up whatever the side.
    const Vec2 point = area.min + area.Size() * AnchorOf(mSide) + mBorderPadding;
    Owner().SetLocalPosition(Vec3(RoundToInt(point.x), RoundToInt(point.y), RoundToInt(Owner().LocalPosition().z)));
}

KW_DEFINE_TYPE(ResizeBoxSticker) {
    type.Field("autoResizeBoxCollider", &ResizeBoxSticker::mAutoResizeBoxCollider);
    type.Field("borderPadding", &ResizeBoxSticker::mBorderPadding);
}

void ResizeBoxSticker::Fit(StretchedSticker& sticker) {
    constexpr int kOverhang = 8;

    // The padding is scaled along with the size: raw 100, padding 10 and scale 2 give 180, and the
    // overhang makes it 188.
    const Vec2 covered = Vec2(sticker.Owner().LocalScale()) * (sticker.RawSize() - mBorderPadding);
    const glm::ivec2 size = glm::ivec2(RoundToInt(covered.x), RoundToInt(covered.y)) + kOverhang;

    auto* widget = Owner().GetComponent<Widget>();
    if (widget) {
        widget->FitHitBox();
        widget->SetHitBox(false);
        widget->SetSize(size.x, size.y);
    }

    auto* box = Owner().GetComponent<BoxCollider>();
    if (!box || !mAutoResizeBoxCollider) return;
    box->size = size;
    // Keeps the box over the widget whatever its pivot: 188 wide, the centre is at x 94 for a left
    // pivot and at 0 for a middle one. The depth stays as authored.
    if (widget) box->centre = Vec3((0.5f - widget->PivotOffset()) * box->size, box->centre.z);
}

KW_DEFINE_TYPE(PhotoTack) {
    type.Field("tackPosition", &PhotoTack::mTackPosition);
    type.Field("tackingInt", &PhotoTack::mTacking);
}

void PhotoTack::Fit(StretchedSticker& /*sticker*/) {
    if (!mTackPosition) return;
    Vec3 position = Owner().LocalPosition();
    const SceneObject* parent = Owner().Parent();
    // An object without a parent takes its own position here and so does not move, though the
    // marker is still hidden.
    const Vec3 marker = parent ? parent->InverseTransformPoint(mTackPosition->Position()) : position;
    mTackPosition->SetActive(false);

    // Nail takes both coordinates and None neither; z is never taken from the marker.
    if (mTacking == Tacking::Horizontal || mTacking == Tacking::Nail) position.x = marker.x;
    if (mTacking == Tacking::Vertical || mTacking == Tacking::Nail) position.y = marker.y;
    Owner().SetLocalPosition(position);
}

}  // namespace kw
