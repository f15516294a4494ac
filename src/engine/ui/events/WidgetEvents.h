#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace kw {

// Mixed into a component to receive the events of its object's box collider. Every such component of an active object
// gets them, a disabled one too; what it throws is logged. Meanwhile `UiCamera::CurrentTouch` tells more.
//
// A press gives OnSelect, then OnPress(true). Its release gives OnDragOut and OnDragEnd (after a drag), OnPress(false),
// and then OnClick.
class WidgetEvents {
public:
    virtual void OnHover(bool /*isOver*/) {}
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnTooltip(bool /*show*/) {}
    // A tenth for each notch; positive away from the player.
    virtual void OnScroll(float /*delta*/) {}

    // To the pressed object. The step is in screen pixels.
    virtual void OnDragStart() {}
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}

    // To the object under a drag, which may be the dragged one.
    virtual void OnDragOver() {}
    virtual void OnDragOut() {}

protected:
    ~WidgetEvents() = default;
};

// Hands its object's events to functions, one for each. A function may replace itself while it runs.
class EventListener : public Component, public WidgetEvents {
    KW_TYPE(EventListener, Component);

public:
    struct Slots {
        std::function<void(SceneObject&)> onClick, onDragStart, onDragEnd;
        std::function<void(SceneObject&, bool)> onPress, onSelect, onTooltip;
        std::function<void(SceneObject&, Vec2)> onDrag;
    };

    void OnPress(bool pressed) override { Call(slots.onPress, pressed); }
    void OnClick() override { Call(slots.onClick); }
    void OnSelect(bool selected) override { Call(slots.onSelect, selected); }
    void OnTooltip(bool show) override { Call(slots.onTooltip, show); }
    void OnDragStart() override { Call(slots.onDragStart); }
    void OnDrag(Vec2 delta) override { Call(slots.onDrag, delta); }
    void OnDragEnd() override { Call(slots.onDragEnd); }

    Slots slots;

private:
    template <class Slot, class... Args>
    void Call(Slot copy, Args... args) {
        if (copy) copy(Owner(), args...);
    }
};

}  // namespace kw
