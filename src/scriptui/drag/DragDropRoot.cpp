/*
 * Publishes its owner as the shared drag root, and withdraws only its own entry.
 */
#include "scriptui/drag/DragDropRoot.h"

#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(DragDropRoot) {}

void DragDropRoot::OnEnable() {
    root = Owner();
}

void DragDropRoot::OnDisable() {
    if (root == &Owner()) root = nullptr;
}

}  // namespace kw
