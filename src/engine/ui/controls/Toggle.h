#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/Callbacks.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {

class Widget;

// A switch that each click flips. It shows one object while it is on and another while it is off.
class Toggle : public Component, public WidgetEvents {
    KW_TYPE(Toggle, Component);

public:
    bool Value() const { return mValue; }
    // Runs `onChange` when the value is another.
    void SetValue(bool value);

    // The widget of the object that shows while it is on, or null.
    Widget* ActiveSprite() const;

    void OnClick() override;

    Callbacks onChange;

protected:
    void OnCreate() override { Show(); }

private:
    void Show();

    bool mValue = false;
    Ref<SceneObject> mOn;
    Ref<SceneObject> mOff;
};

}  // namespace kw
