#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace kw {

class Camera;

// Whether releasing over the pressed object clicks it. `BasedOnDelta`: only if the pointer has hardly moved.
enum class ClickNotification { None, Always, BasedOnDelta };

// A finger or a mouse button. Positions are screen pixels from the bottom left.
struct UiTouch {
    // Fingers have their own ids, from 0.
    static constexpr int kLeftButton = -1;
    static constexpr int kRightButton = -2;
    static constexpr int kMiddleButton = -3;

    // A finger or the left button: what works a control.
    bool IsPrimary() const { return id >= kLeftButton; }

    int id = kLeftButton;
    Vec2 position;
    Vec2 lastPosition;  // a frame earlier
    Vec2 totalDelta;    // since the press
    Ref<SceneObject> pressed;
    Ref<SceneObject> current;  // what is under it
    ClickNotification clickNotification = ClickNotification::Always;
};

// Turns the player's input into `WidgetEvents` for the topmost box collider that the camera on its object sees.
class UiCamera : public Component {
    KW_TYPE(UiCamera, Component);

public:
    struct Hit {
        SceneObject* object = nullptr;
        Vec3 point;
        Camera* camera = nullptr;
    };

    Camera* GetCamera() const;

    // The topmost in drawing order, of what is neither clear nor clipped away there. A collider without a widget has
    // the depth of the hindmost one under it. Equal depths are told apart by the z of the colliders' centres.
    static std::optional<Hit> Raycast(Vec2 screenPoint);

    // The touch whose event is being delivered, or null.
    static UiTouch* CurrentTouch();
    // A mouse button, or a finger while it is down; otherwise null.
    static UiTouch* FindTouch(int id);
    // The camera through which the current touch made its press, or null.
    static Camera* CurrentCamera();
    // Where the last ray that hit something did so, in the world.
    static Vec3 LastHitPoint();

    // What took the last press: null after a press on nothing. Known before any `Update` of that frame.
    static SceneObject* Selected();
    static void Select(SceneObject* object);
    // Forgets the pointers, the selection and the tooltip, as a run of the engine starts.
    static void ResetEvents();

    // What is under the mouse; null while the player uses touches.
    static SceneObject* Hovered();
    static bool IsHighlighted(const SceneObject& object) { return Hovered() == &object; }

    // The frame's event phase.
    static void DeliverEvents();
};

}  // namespace kw
