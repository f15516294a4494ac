/*
 * Switches an object's clicks on and off by enabling or disabling the collider found when the
 * component is created.
 */
#include "scriptui/widgets/InteractableComponent.h"

#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"

namespace kw {

Collider* FindCollider(const SceneObject& object) {
    if (auto* box = object.GetComponent<BoxCollider>()) return box;

    // A frame's `OnLoad` runs before the widgets under it have made their hit boxes.
    if (auto* widget = object.GetComponent<Widget>()) widget->FitHitBox();
    // Looked up a second time, because fitting the hit box may have just added one.
    auto* box = object.GetComponent<BoxCollider>();
    return box ? box : object.GetComponent<Collider>();
}

KW_DEFINE_TYPE(InteractableComponent) {}

InteractableComponent& InteractableComponent::CheckArg(SceneObject& object) {
    return object.GetOrAddComponent<InteractableComponent>();
}

void InteractableComponent::SetInteractable(bool interactable) {
    // An object without a collider at creation ignores the call.
    if (mCollider) mCollider->SetEnabled(interactable);
}

void InteractableComponent::OnCreate() {
    mCollider = FindCollider(Owner());
}

}  // namespace kw
