#pragma once

#include "engine/scene/Component.h"

namespace kw {

class Collider;

// What an object is hit by: its box collider, else its 2D one, else null.
Collider* FindCollider(const SceneObject& object);

// Makes its object clickable or not, through the collider that the object had when this was first active.
class InteractableComponent : public Component {
    KW_TYPE(InteractableComponent, Component);

public:
    // Adds the component on first use.
    static InteractableComponent& CheckArg(SceneObject& object);

    void SetInteractable(bool interactable);

protected:
    void OnCreate() override;

private:
    Ref<Collider> mCollider;
};

}  // namespace kw
