/*
 * Lets the primary touch drag an item across the UI. `OnPress` arms the item, `OnDragStart` claims
 * the touch and moves the item under `DragDropRoot`, and `OnDrag` follows the touch. The end of
 * the drag, a lost focus and disabling all lead to `StopDragging`, which reports the release and
 * may send the item home. `mDragID` is set just while a drag lasts; `mParent` and `mBasedStation`
 * remember the home.
 */
#include "scriptui/drag/DragDropItem.h"

#include "engine/device/Screen.h"
#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/events/UiCamera.h"
#include "scriptui/drag/DragDropRoot.h"
#include "scriptui/widgets/InteractableComponent.h"

namespace kw {

KW_DEFINE_TYPE(DragDropItem) {
    type.Field("smoothDragStart", &DragDropItem::smoothDragStart);
}

void DragDropItem::OnCreate() {
    Screen::FocusChanged().Subscribe(this, [this](bool hasFocus) {
        // Passes no surface, so losing the focus does not report a release.
        if (!hasFocus) StopDragging(nullptr);
    });
}

void DragDropItem::OnDisable() {
    // Disabling the item in mid-drag counts as a release over whatever is under the touch.
    StopDragging(ObjectUnderTouch());
}

void DragDropItem::OnDestroy() {
    onDragDropStart = nullptr;
    onDragDropRelease = nullptr;
}

bool DragDropItem::interactable() const {
    const Collider* collider = FindCollider(Owner());
    return collider && collider->IsEnabled();
}

void DragDropItem::SetInteractable(bool on) {
    if (Collider* collider = FindCollider(Owner())) collider->SetEnabled(on);
}

// True for an item that an earlier release left under the root.
bool DragDropItem::Staying() const {
    return DragDropRoot::root && DragDropRoot::root == Owner().Parent();
}

bool DragDropItem::IsDraggedBy(const UiTouch* touch) const {
    // Without a drag `mDragID` is empty and equals no id.
    return touch && mDragID == touch->id;
}

SceneObject* DragDropItem::ObjectUnderTouch() const {
    const UiTouch* touch = mDragID ? UiCamera::FindTouch(*mDragID) : nullptr;
    return touch ? touch->current.Get() : nullptr;
}

void DragDropItem::OnPress(bool pressed) {
    const UiTouch* touch = UiCamera::CurrentTouch();
    // Presses during a drag are ignored, so `mPressed` stays set until `StopDragging` clears it.
    if (!touch || !touch->IsPrimary() || mDragID) return;
    if (pressed && !mPressed) mPlane.Begin(Owner());
    mPressed = pressed;
}

void DragDropItem::OnDragStart() {
    const UiTouch* touch = UiCamera::CurrentTouch();
    if (!touch || !touch->IsPrimary() || !IsEnabled() || !mPressed || mDragID) return;
    mDragID = touch->id;
    // Leaves out the way the touch went before the drag began, so the item does not jump by it.
    if (smoothDragStart) mPlane.SkipTravelOf(*touch);

    // The item must not hide what it is dragged over.
    SetInteractable(false);
    SceneObject& item = Owner();
    // An item still under the root keeps its recorded home; otherwise the root would be taken for
    // it.
    if (!Staying()) {
        mParent = item.Parent();
        mBasedStation = item.LocalPosition();
        if (DragDropRoot::root) item.SetParent(DragDropRoot::root.Get());
    }
    item.SetLocalPosition({Vec2(item.LocalPosition()), 0});
    // Calls a copy, which stays valid if the script replaces the callback while it runs.
    if (const auto callback = onDragDropStart) callback(item);
}

void DragDropItem::OnDrag(Vec2) {
    UiTouch* touch = UiCamera::CurrentTouch();
    if (!IsDraggedBy(touch)) return;
    // A touch that has dragged must not end as a click.
    touch->clickNotification = ClickNotification::None;
    const std::optional<Vec3> step = mPlane.Step(*touch);
    if (!step || !DragDropRoot::root) return;
    // The step is in world space and the position in the root's. With the root scaled by 2, a step
    // of 10 adds 5.
    Owner().SetLocalPosition(Owner().LocalPosition() + DragDropRoot::root->InverseTransformVector(*step));
}

void DragDropItem::OnDragEnd() {
    if (IsDraggedBy(UiCamera::CurrentTouch())) StopDragging(ObjectUnderTouch());
}

void DragDropItem::StopDragging(SceneObject* surface) {
    if (!mDragID) return;
    // Cleared before the callback, so that a script which disables the item there does not stop
    // the same drag twice.
    mDragID.reset();
    mPressed = false;
    SetInteractable(true);
    if (surface) {
        if (const auto callback = onDragDropRelease) callback(Owner(), *surface);
    } else if (StayDragFree) {
        // Moves the station first, since `ReturnHome` goes to it.
        SnapToStation(Owner().Position(), true);
    }
    if (!StayWhenRelease) ReturnHome();
}

void DragDropItem::RecycleStation() {
    // Stays cleared, so later releases send the item home too.
    StayWhenRelease = false;
    ReturnHome();
}

void DragDropItem::ReturnHome() {
    // Had it been at home, it would have been destroyed with it.
    if (mParent.IsExpired()) Owner().Destroy();
    // An item that was never dragged has no recorded home and stays where it is.
    if (!mParent) return;
    Owner().SetParent(mParent.Get());
    Owner().SetLocalPosition({Vec2(mBasedStation), 0});
    Owner().SetLocalRotation(Quat());
}

void DragDropItem::SnapToStation(Vec3 worldPos, bool constraint) {
    if (!mParent) return;
    const Vec3 local = mParent->InverseTransformPoint(worldPos);
    const Panel* panel = mParent->GetComponent<Panel>();
    if (!constraint) {
        mBasedStation = local;
    } else if (panel && panel->Clips()) {
        // If the panel ends at x = 100, an item 40 wide dropped at 95 reaches 115; the offset of
        // -15 puts the station at 80. Without a clipping panel the old station stays.
        const Rect area = Rect::Around(local, Widget::RelativeBounds(Owner()).Size());
        mBasedStation = local + Vec3(panel->ConstrainOffset(area), 0);
    }
}

}  // namespace kw
