#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Eases the content of the scroll view on its object by an offset, then disables itself.
class SpringScroll : public Component {
    KW_TYPE(SpringScroll, Component);

public:
    // Replaces what is left of an earlier offset.
    static SpringScroll& Begin(SceneObject& view, Vec3 offset, float strength);

    Vec3 target;
    float strength = 10;

protected:
    void Update() override;

private:
    Vec3 mLastPos;  // how much of the offset has been travelled
};

}  // namespace kw
