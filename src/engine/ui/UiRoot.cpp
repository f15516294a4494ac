/*
 * Settles the height in UI pixels at creation and scales the object by 2 over it.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"

namespace kw {

KW_DEFINE_TYPE(UiRoot) {
    type.Field("height", &UiRoot::mHeight);
    type.Field("minWidth", &UiRoot::mMinWidth);
}

void UiRoot::OnCreate() {
    // With a minimum width of 720, a 1000 by 2000 screen raises 1280 to 1440.
    mHeight = std::max(mHeight, mMinWidth * Screen::Height() / Screen::Width());
    Owner().SetLocalScale(Vec3(2.f / static_cast<float>(mHeight)));
    Owner().GetOrAddComponent<Panel>();
}

}  // namespace kw
