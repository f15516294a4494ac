/*
 * Hands widget input on to a scroll view, as long as this component is active and enabled and has
 * a view.
 */
#include "scriptui/scroll/KeshUIDragScrollView.h"

#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(KeshUIDragScrollView) {
    type.Field("draggablePanel", &KeshUIDragScrollView::draggablePanel);
}

void KeshUIDragScrollView::Start() {
    // A view set in the field wins over the one found among the parents.
    if (!draggablePanel) draggablePanel = Owner().GetComponentInParent<KeshUIScrollView>();
}

void KeshUIDragScrollView::OnPress(bool pressed) {
    if (CanForward()) draggablePanel->Press(pressed);
}

void KeshUIDragScrollView::OnDrag(Vec2) {
    if (CanForward()) draggablePanel->Drag();
}

void KeshUIDragScrollView::OnScroll(float delta) {
    if (CanForward()) draggablePanel->Scroll(delta);
}

}  // namespace kw
