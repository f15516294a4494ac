/*
 * The setters only raise flags, which LateUpdate turns into at most one script call of each kind
 * per frame.
 */
#include "scriptui/scroll/ScrollSurface.h"

#include <utility>

namespace kw {

KW_DEFINE_TYPE(ScrollSurface) {}

void ScrollSurface::OnCreate() {
    Init();
    CallOnLoadFunction();
}

void ScrollSurface::SetGid(int page) {
    changed |= std::exchange(index_, page) != page;
}

void ScrollSurface::SetIsNearest(bool nearest) {
    nearestChanged |= std::exchange(mIsNearest, nearest) != nearest;
}

void ScrollSurface::LateUpdate() {
    // When this call returns false, nearestChanged stays up for the next frame.
    if (std::exchange(changed, false) && !CallScript("OnScrollChanged")) return;
    if (std::exchange(nearestChanged, false) && mIsNearest) CallScript("OnScrollNearest");
}

}  // namespace kw
