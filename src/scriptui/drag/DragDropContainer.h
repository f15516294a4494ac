#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Two markers that a template may carry for its scripts' sake.
class DragDropContainer : public Component {
    KW_TYPE(DragDropContainer, Component);

public:
    Ref<SceneObject> reparentTarget;  // its own object unless given

protected:
    void Start() override;
};

class DragDropSurface : public Component {
    KW_TYPE(DragDropSurface, Component);
};

}  // namespace kw
