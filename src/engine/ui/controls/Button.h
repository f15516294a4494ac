#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/events/Callbacks.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {

class Widget;

// Runs its callbacks at a click of a finger or the left mouse button, and tints a widget while it is held.
class Button : public Component, public WidgetEvents {
    KW_TYPE(Button, Component);

public:
    void OnPress(bool pressed) override { ShowHeld(pressed); }
    void OnClick() override;

    Callbacks onClick;

protected:
    void OnCreate() override;
    void OnDisable() override { ShowHeld(false); }

private:
    void ShowHeld(bool held);

    Ref<Widget> mTarget;  // the first on or under the object, unless given
    Color mPressedTint{0.8f, 0.8f, 0.8f, 1};
    std::optional<Color> mRestingColor;  // while held
};

}  // namespace kw
