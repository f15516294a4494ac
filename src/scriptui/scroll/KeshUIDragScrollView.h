#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/WidgetEvents.h"
#include "scriptui/scroll/KeshUIScrollView.h"

namespace kw {

// Passes the presses, drags and wheel turns on its object's collider to a scroll view: the given one, or the nearest.
class KeshUIDragScrollView : public Component, public WidgetEvents {
    KW_TYPE(KeshUIDragScrollView, Component);

public:
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float delta) override;

protected:
    void Start() override;

private:
    bool CanForward() const { return IsActiveAndEnabled() && draggablePanel; }

    Ref<KeshUIScrollView> draggablePanel;
};

}  // namespace kw
