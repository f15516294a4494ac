#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/events/WidgetEvents.h"
#include "scriptui/drag/DragPlane.h"

namespace kw {

// Makes its object draggable. A drag lifts it from its home parent to the drag root; a release reports what it was
// dropped on and then, unless it is to stay, returns it to its station under the home parent.
class DragDropItem : public Component, public WidgetEvents {
    KW_TYPE(DragDropItem, Component);

public:
    // That of its collider; false without one.
    bool interactable() const;
    void SetInteractable(bool on);

    // Whether it hangs under the drag root.
    bool Staying() const;

    // Clears `StayWhenRelease` and sends the item home, if it has ever left.
    void RecycleStation();

    // Makes a world point the station. With `constraint` the home parent must be a clipping panel, inside which the
    // item is then kept.
    void SnapToStation(Vec3 worldPos, bool constraint);

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    bool StayWhenRelease = false;  // a released item stays where it was dropped
    bool StayDragFree = false;     // a release over nothing makes that place the station

    std::function<void(SceneObject& item)> onDragDropStart;
    std::function<void(SceneObject& item, SceneObject& surface)> onDragDropRelease;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsDraggedBy(const UiTouch* touch) const;
    SceneObject* ObjectUnderTouch() const;
    void StopDragging(SceneObject* surface);
    void ReturnHome();

    bool smoothDragStart = true;
    bool mPressed = false;
    std::optional<int> mDragID;  // while it is dragged
    DragPlane mPlane;
    Ref<SceneObject> mParent;
    Vec3 mBasedStation;
};

}  // namespace kw
