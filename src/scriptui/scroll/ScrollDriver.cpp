/*
 * Makes the content's present position its base, even when no view is found, and registers the
 * driver with the view if there is one.
 */
#include "scriptui/scroll/ScrollDriver.h"

#include "engine/scene/SceneObject.h"
#include "scriptui/scroll/KeshUIScrollView.h"

namespace kw {

KW_DEFINE_TYPE(ScrollDriver) {}

KeshUIScrollView* ScrollDriver::View() const {
    return mScroll.Get();
}

void ScrollDriver::SaveBasePosition() {
    mBasedOnPos = Owner().LocalPosition();
}

void ScrollDriver::ConnectToView() {
    SaveBasePosition();
    mScroll = Owner().GetComponentInParent<KeshUIScrollView>();
    if (mScroll) mScroll->ForcePreAwake(*this);
}

}  // namespace kw
