/*
 * Turns the frame's touches and mouse state into widget events. DeliverEvents serves the fingers,
 * then the mouse if it is in use, then the tooltip; a pointer is moved to what a ray finds under
 * it before it is pressed or released. One router holds the shared state: the pointers, the
 * current one, and the selected and hovered objects. Handlers can ask for the current touch and
 * camera during delivery; at its end the current pointer is cleared.
 */
#include "engine/ui/events/UiCamera.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/HitTest.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {
namespace {

// How far a pointer travels before it drags, and before it no longer counts as having stayed; in pixels at 160 dpi.
struct Thresholds {
    float drag;
    float click;
};
constexpr Thresholds kMouseThresholds{4, 10};
constexpr Thresholds kFingerThresholds{10, 20};

constexpr double kTooltipDelay = 1;
constexpr float kScrollPerNotch = 0.1f;

template <class... Params, class... Args>
void Notify(Ref<SceneObject> object, void (WidgetEvents::*event)(Params...), Args&&... args) {
    // The reference is taken by value, since a handler may change the member that it was read
    // from.
    if (!object || !object->IsActive()) return;
    for (Component* component : object->GetComponents<Component>()) {
        auto* receiver = dynamic_cast<WidgetEvents*>(component);
        if (receiver && !component->IsExpired()) {
            Guarded(component->GetType().Name(), [&] { (receiver->*event)(args...); });
        }
    }
}

// Gives a role, such as being hovered, to another object, and tells both.
void HandOver(Ref<SceneObject>& holder, SceneObject* next, void (WidgetEvents::*event)(bool)) {
    if (holder == next) return;
    // The new holder is in place before the old one hears of its loss. If that handler passes the
    // role on, the nested call has already told the final holder, and the check below keeps this
    // one silent.
    Notify(std::exchange(holder, next), event, false);
    if (holder == next) Notify(holder, event, true);
}

// One finger or mouse button, from its press to its release.
class Pointer : public UiTouch {
public:
    explicit Pointer(int touchId) { id = touchId; }

    bool IsDown() const { return mIsDown; }
    bool IsDragging() const { return mIsDragging; }
    Camera* GetCamera() const { return mCamera.Get(); }

    void MoveTo(Vec2 point, const std::optional<UiCamera::Hit>& hit) {
        lastPosition = std::exchange(position, point);
        current = hit ? hit->object : nullptr;
        // While down, the pointer keeps the camera of its press, so a drag that leaves the object
        // is still measured through the same one.
        if (mIsDown) {
            Drag(position - lastPosition);
        } else {
            mCamera = hit ? hit->camera : nullptr;
        }
    }

    void Press() {
        mIsDown = true;
        pressed = current;
        lastPosition = position;
        totalDelta = {};
        // Set back at each press but before OnPress, so that a handler can choose another mode for
        // this press.
        clickNotification = ClickNotification::Always;
        // A press on nothing passes null and so clears the selection.
        UiCamera::Select(pressed.Get());
        Notify(pressed, &WidgetEvents::OnPress, true);
    }

    void Release(bool cancelled) {
        if (!std::exchange(mIsDown, false)) return;
        // Over nothing, a cancelled touch cannot match the pressed object, so no click follows
        // below.
        if (cancelled) current = nullptr;
        const bool dragged = std::exchange(mIsDragging, false);
        if (dragged) {
            Notify(std::exchange(mDraggedOver, nullptr), &WidgetEvents::OnDragOut);
            Notify(pressed, &WidgetEvents::OnDragEnd);
        }
        Notify(pressed, &WidgetEvents::OnPress, false);

        if (current == pressed && clickNotification != ClickNotification::None) Notify(pressed, &WidgetEvents::OnClick);
        pressed = nullptr;
    }

private:
    void Drag(Vec2 delta) {
        totalDelta += delta;
        if (delta == Vec2(0) || !pressed) return;
        const Thresholds& thresholds = id < 0 ? kMouseThresholds : kFingerThresholds;
        // Net distance from the press, scaled to the reference density: 30 pixels at 480 dpi count
        // as 10, which does not yet exceed a finger's drag threshold.
        const float travel = glm::length(totalDelta) * Screen::kDefaultDpi / Screen::Dpi();
        if (!mIsDragging) {
            if (travel <= thresholds.drag) return;
            mIsDragging = true;
            // The first drag event carries the whole way since the press, so that what is dragged
            // catches up with the pointer.
            delta = totalDelta;
            Notify(pressed, &WidgetEvents::OnDragStart);
        }
        if (mDraggedOver != current) {
            Notify(std::exchange(mDraggedOver, current), &WidgetEvents::OnDragOut);
            Notify(current, &WidgetEvents::OnDragOver);
        }
        Notify(pressed, &WidgetEvents::OnDrag, delta);
        // Once given up, the click does not come back when the pointer returns to where it
        // started.
        if (clickNotification == ClickNotification::BasedOnDelta && travel > thresholds.click) {
            clickNotification = ClickNotification::None;
        }
    }

    Ref<Camera> mCamera;
    Ref<SceneObject> mDraggedOver;
    bool mIsDown = false;
    bool mIsDragging = false;
};

// Shown on what the mouse or a held finger has rested on for a while.
class Tooltip {
public:
    void RestOn(SceneObject* object) {
        if (mTarget != object) {
            mTarget = object;
            mSince = Time::UnscaledNow();
        }
        // A change of target has just restarted the wait, so the old tooltip closes at once and
        // the new one opens only after the delay.
        HandOver(mShownOn, Time::UnscaledNow() - mSince >= kTooltipDelay ? object : nullptr, &WidgetEvents::OnTooltip);
    }

private:
    Ref<SceneObject> mTarget, mShownOn;
    double mSince = 0;
};

struct EventRouter {
    // Indexed by the button numbers that Input uses, so the order matters; the first also stands
    // for the mouse in hover and tooltips.
    std::array<Pointer, Input::kMouseButtons> buttons{Pointer(UiTouch::kLeftButton), Pointer(UiTouch::kRightButton),
                                                      Pointer(UiTouch::kMiddleButton)};
    std::vector<Pointer> fingers;
    Pointer* current = nullptr;
    bool mouseWasLast = true;
    Vec3 lastHitPoint;
    Ref<SceneObject> selected;
    Ref<SceneObject> underMouse;
    Ref<SceneObject> hovered;  // as told by events, which wait while a button is held
    Tooltip tooltip;

    std::optional<UiCamera::Hit> Aim(Vec2 point) {
        std::optional<UiCamera::Hit> hit = UiCamera::Raycast(point);
        if (hit) lastHitPoint = hit->point;
        return hit;
    }

    bool IsButtonDown() const { return std::ranges::any_of(buttons, &Pointer::IsDown); }

    void DeliverTouch(const Touch& touch) {
        auto finger = std::ranges::find(fingers, touch.fingerId, &Pointer::id);
        // Can move the other fingers in memory, so a pointer to one must not be kept across
        // touches.
        if (finger == fingers.end()) finger = fingers.emplace(finger, touch.fingerId);
        current = &*finger;
        mouseWasLast = false;
        underMouse = nullptr;
        HandOver(hovered, nullptr, &WidgetEvents::OnHover);

        finger->MoveTo(touch.position, Aim(touch.position));
        if (touch.phase == TouchPhase::Began) finger->Press();
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            finger->Release(touch.phase == TouchPhase::Canceled);
            fingers.erase(finger);
        }
    }

    // After a touch, the mouse takes over again only when it moves or has a button held, so an
    // idle cursor does not hover.
    bool IsMouseInUse() const {
        if (!Input::HasMouse()) return false;
        return mouseWasLast || IsButtonDown() || Input::MousePosition() != buttons[0].position ||
               std::ranges::any_of(std::views::iota(0, Input::kMouseButtons), Input::IsMouseButtonHeld);
    }

    void DeliverMouse() {
        mouseWasLast = true;
        const std::optional<UiCamera::Hit> hit = Aim(Input::MousePosition());
        underMouse = hit ? hit->object : nullptr;
        for (Pointer& button : buttons) {
            current = &button;
            button.MoveTo(Input::MousePosition(), hit);
        }

        current = &buttons[0];
        if (!IsButtonDown()) HandOver(hovered, underMouse.Get(), &WidgetEvents::OnHover);
        if (Input::WheelDelta() != 0)
            Notify(underMouse, &WidgetEvents::OnScroll, Input::WheelDelta() * kScrollPerNotch);

        for (int i = 0; i < Input::kMouseButtons; ++i) {
            current = &buttons[i];
            // Press goes first, so that a button that goes down and up within one frame still
            // clicks.
            if (Input::MouseButtonWentDown(i)) current->Press();
            if (Input::MouseButtonWentUp(i)) current->Release(false);
        }
    }

    void DeliverTooltip() {
        const bool fingerRests = !fingers.empty() && !fingers[0].IsDragging();
        current = fingerRests ? &fingers[0] : &buttons[0];
        // A resting finger shows the tooltip of what it pressed; the mouse shows that of what lies
        // under it, and none while a button is down.
        tooltip.RestOn(fingerRests ? current->pressed.Get() : IsButtonDown() ? nullptr : underMouse.Get());
    }
};

EventRouter gRouter;

}  // namespace

KW_DEFINE_TYPE(UiCamera) {}

Camera* UiCamera::GetCamera() const {
    return Owner().GetComponent<Camera>();
}

std::optional<UiCamera::Hit> UiCamera::Raycast(Vec2 screenPoint) {
    // The last camera listed is asked first and its hit ends the search, so hits of different
    // cameras are not ranked against each other.
    for (Camera* camera : Camera::All() | std::views::reverse) {
        const UiCamera* events = camera->Owner().GetComponent<UiCamera>();
        if (!events || !events->IsActiveAndEnabled()) continue;
        if (std::optional<Hit> hit = HitTest(*camera, screenPoint)) return hit;
    }
    return std::nullopt;
}

void UiCamera::ResetEvents() {
    // Forgets presses, hover and selection without notifying the objects that held them.
    gRouter = {};
}

UiTouch* UiCamera::CurrentTouch() {
    return gRouter.current;
}

UiTouch* UiCamera::FindTouch(int id) {
    // Negative ids belong to the mouse buttons, as Drag assumes too.
    const std::span<Pointer> pointers = id < 0 ? std::span<Pointer>(gRouter.buttons) : gRouter.fingers;
    const auto found = std::ranges::find(pointers, id, &Pointer::id);
    return found == pointers.end() ? nullptr : &*found;
}

Camera* UiCamera::CurrentCamera() {
    return gRouter.current ? gRouter.current->GetCamera() : nullptr;
}

Vec3 UiCamera::LastHitPoint() {
    return gRouter.lastHitPoint;
}

SceneObject* UiCamera::Selected() {
    return gRouter.selected.Get();
}

void UiCamera::Select(SceneObject* object) {
    HandOver(gRouter.selected, object, &WidgetEvents::OnSelect);
}

SceneObject* UiCamera::Hovered() {
    return gRouter.underMouse.Get();
}

void UiCamera::DeliverEvents() {
    for (const Touch& touch : Input::Touches()) gRouter.DeliverTouch(touch);
    if (gRouter.IsMouseInUse()) gRouter.DeliverMouse();
    gRouter.DeliverTooltip();
    gRouter.current = nullptr;
}

}  // namespace kw
