/*
 * Makes the container's own object the `reparentTarget` at `Start` when the template gave none.
 */
#include "scriptui/drag/DragDropContainer.h"

#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(DragDropContainer) {
    type.Field("reparentTarget", &DragDropContainer::reparentTarget);
}

void DragDropContainer::Start() {
    if (!reparentTarget) reparentTarget = Owner();
}

KW_DEFINE_TYPE(DragDropSurface) {}

}  // namespace kw
