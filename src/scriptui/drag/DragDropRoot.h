#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Marks the object under which dragged items travel. The one enabled last counts.
class DragDropRoot : public Component {
    KW_TYPE(DragDropRoot, Component);

public:
    static inline Ref<SceneObject> root;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kw
