#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scriptui/scroll/KeshUIScrollView.h"

namespace kw {

class ScrollSurface;
class Template;

// The content of a scroll view as a pager: any number of pages on a small ring of slots. Read round the ring from its
// head, the slots' pages rise by one and their places by one spacing; a slot that has left the view far enough behind
// is moved to the other end. Slots whose page does not exist are hidden.
//
// What needs the slots, or changes a setting of the view, throws before `Init`.
class KeshUIScrollEndless : public ScrollDriver {
    KW_TYPE(KeshUIScrollEndless, ScrollDriver);

public:
    // Where the later pages lie: to the right, below, above.
    enum class Side : std::uint8_t { Horizontal, Vertical, VerticalBottom };

    void ForceAwake();

    // Builds the slots, all hidden until `SetCapacity`.
    void Init();
    const std::vector<Ref<ScrollSurface>>& GetTab() const { return mPagedSlots; }

    // The number of pages.
    void SetCapacity(int count);

    // Puts the slots back where `Init` had them.
    void ResetPosition();

    // Both jump to a page; the second also makes it the centred one, and reports it.
    ScrollSurface& RestrainScroll(int page);
    void SetCenterOnIndex(int page);

    // Whether a release snaps to a page, instead of raising `onDragWhenFinished`.
    void SetCenterOnChild(bool on) { mCenterOnChild = on; }

    void SetLockOnDragScroll(bool locked);
    void SetDragScroll(float delta);
    void SetDragMomentum(float amount);

    int SURFACE_NUM = 0;
    int mSegSurf = 70;           // a centred page that is dragged no farther than this stays centred
    int mPagedMaxReach = 0;      // the last page that snapping advances to
    bool mLockOnScroll = false;  // keeps page 0 from being dragged off the origin backwards

    std::function<void(int page)> onDragingPage;  // with -1 for a spring back to the same page
    std::function<void()> onDragWhenStarted;
    std::function<void()> onDragWhenFinished;

protected:
    void OnDestroy() override;
    void OnDragScroll(Vec3 delta) override;
    void OnDragStarted() override;
    void OnDragFinished() override;
    void MoveDrag(const Rect& clip) override;

private:
    int AxisIndex() const { return PagedSide == Side::Horizontal ? 0 : 1; }

    // Turns a coordinate on the paging axis into one that rises with the pages, and back.
    float PageSign() const { return PagedSide == Side::Vertical ? -1 : 1; }
    float CoordinateOf(const ScrollSurface& slot) const;
    void Place(ScrollSurface& slot, float coordinate) const;

    int SlotCount() const { return static_cast<int>(mPagedSlots.size()); }
    void RequireSlots() const;

    // By its index in the array, which wraps.
    ScrollSurface& Slot(int index) const;

    // The index of the slot that holds the page, or 0.
    int GetToc(int page) const;

    float ClampAtFirstPage(float delta) const;
    void Recycle(int count, int direction);
    void SnapToPage();
    ScrollSurface* FindSnapTarget(int start, int direction) const;
    void SpringTo(const ScrollSurface& slot, int reportedPage);

    Side PagedSide = Side::Horizontal;
    std::shared_ptr<Template> PrefabSurf;
    int mRealSpacing = 0;
    bool mCenterOnChild = false;

    std::vector<Ref<ScrollSurface>> mPagedSlots;
    int pagedCar = 0;  // the head of the ring
    int PAGING_NUM = 5;
    int mArrangeCapacity = 0;
    int mCenterOnLastIndex = -1;
    float mBasedOnDelta = 0;  // along the axis, since the last recycling
    float mBaseSoftness = 2;  // where slot 0 starts
    Ref<SceneObject> mHideWithIn;
    Vec3 mBasedOnTe;
};

}  // namespace kw
