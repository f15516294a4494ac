/*
 * Shrinks an object once, in Start, by comparing its width with the screen's in the parent's
 * units.
 */
#include "engine/ui/WidthFit.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(WidthFit) {
    type.Field("width", &WidthFit::mWidth);
}

void WidthFit::Start() {
    const SceneObject* parent = Owner().Parent();
    const float unitsPerWorld = parent ? 1 / parent->WorldScale().y : 1;
    // The view is 2 high in the world.
    const float screenWidth =
        2 * unitsPerWorld * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // At 1000 wide on a screen of 800 units, the scale is 0.8.
    if (mWidth > 0) Owner().SetLocalScale(Vec3(std::min(1.f, screenWidth / mWidth)));
}

}  // namespace kw
