/*
 * Pages through any number of pages with a fixed ring of slots made from one template. Init has to
 * build the slots first; SetCapacity then sets the number of pages, and SetCenterOnIndex brings
 * one into view. A slot's gid is the page it stands for, and pagedCar is the ring index of the
 * head. OnDragScroll moves the children and adds up the distance, from which MoveDrag takes whole
 * spacings to pass slots from one end of the ring to the other. When a drag ends, SnapToPage picks
 * the page to spring to.
 */
#include "scriptui/scroll/KeshUIScrollEndless.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/Template.h"
#include "engine/ui/Panel.h"
#include "foundation/BrulUITools.h"
#include "scriptui/scroll/IScrollReferenceSizer.h"
#include "scriptui/scroll/ScrollSurface.h"

namespace kw {
namespace {

constexpr float kSnapToleranceOfSpacing = 0.2f;

// How far beyond the clip area a slot must be before it is recycled.
constexpr int kSpacingsOfSlack = 2;

void SetScrollSurface(ScrollSurface& slot, bool active) {
    BrulUITools::SetActive(&slot.Owner(), active);
    if (!active) slot.WaitForCompletion();
}

}  // namespace

KW_DEFINE_TYPE(KeshUIScrollEndless) {
    type.Field("PagedSide", &KeshUIScrollEndless::PagedSide);
    type.Field("PrefabSurf", &KeshUIScrollEndless::PrefabSurf);
    type.Field("SURFACE_NUM", &KeshUIScrollEndless::SURFACE_NUM);
    type.Field("mRealSpacing", &KeshUIScrollEndless::mRealSpacing);
    type.Field("mLockOnScroll", &KeshUIScrollEndless::mLockOnScroll);
}

void KeshUIScrollEndless::OnDestroy() {
    onDragingPage = nullptr;
    onDragWhenStarted = onDragWhenFinished = nullptr;
}

void KeshUIScrollEndless::ForceAwake() {
    ConnectToView();
    // The soft edge of the clip area, signed in the paging direction, becomes the coordinate of
    // the first slot in ResetPosition.
    if (View() && View()->panel()) mBaseSoftness = PageSign() * View()->panel()->ClipSoftness()[AxisIndex()];
}

void KeshUIScrollEndless::Init() {
    // Both checks come before the old slots are destroyed, so a failed call leaves those in place.
    if (SURFACE_NUM <= 0) throw std::invalid_argument("a pager needs at least one slot");
    if (!PrefabSurf || !PrefabSurf->Root().GetComponent<ScrollSurface>()) {
        throw std::invalid_argument("a pager needs a template with a ScrollSurface");
    }
    // A repeated call replaces the slots. The member is emptied first, so it never holds slots
    // that are being destroyed.
    for (const Ref<ScrollSurface>& earlier : std::exchange(mPagedSlots, {})) {
        if (earlier) BrulUITools::DestroySceneObject(&earlier->Owner());
    }

    const auto children = Owner().Children();
    if (const auto tagged = std::ranges::find(children, kHideWithInTag, &SceneObject::Tag); tagged != children.end()) {
        mHideWithIn = *tagged;
        // Dragging moves this child along with the slots, so ResetPosition needs a position to put
        // it back to.
        mBasedOnTe = mHideWithIn->LocalPosition();
    }
    if (const auto* sizer = Owner().GetComponent<IScrollReferenceSizer>()) mRealSpacing = sizer->Calculate(PagedSide);
    mPagedMaxReach = SURFACE_NUM;
    // Depends on the spacing, so it follows the sizer: a spacing of 482 gives 96.4, rounded up to
    // 97.
    mSegSurf = CeilToInt(mRealSpacing * kSnapToleranceOfSpacing);
    SaveBasePosition();

    for (int i = 0; i < SURFACE_NUM; ++i) {
        SceneObject& object = PrefabSurf->Instantiate(&Owner());
        object.SetName("Scroll-" + std::to_string(i));
        object.SetLayerOfTree(Owner().Layer());
        mPagedSlots.emplace_back(object.GetComponent<ScrollSurface>());
    }
    ResetPosition();
    for (int i = 0; i < SlotCount(); ++i) SetScrollSurface(Slot(i), false);
}

void KeshUIScrollEndless::RequireSlots() const {
    if (mPagedSlots.empty()) throw std::logic_error("the pager has not been initialised");
}

ScrollSurface& KeshUIScrollEndless::Slot(int index) const {
    RequireSlots();
    // The remainder of a negative number is negative, hence the second step: with 5 slots, -1
    // becomes -1 + 5 = 4, the tail when the head is 0.
    return *mPagedSlots[(index % SlotCount() + SlotCount()) % SlotCount()];
}

int KeshUIScrollEndless::GetToc(int page) const {
    for (int i = pagedCar; i < pagedCar + SlotCount(); ++i) {
        if (Slot(i).gid() == page) return i % SlotCount();
    }
    // Also the answer for a page that no slot holds, so a caller that must be sure compares the
    // gid.
    return 0;
}

float KeshUIScrollEndless::CoordinateOf(const ScrollSurface& slot) const {
    return slot.Owner().LocalPosition()[AxisIndex()];
}

void KeshUIScrollEndless::Place(ScrollSurface& slot, float coordinate) const {
    Vec3 position(0, 0, slot.Owner().LocalPosition().z);
    position[AxisIndex()] = coordinate;
    slot.Owner().SetLocalPosition(position);
}

void KeshUIScrollEndless::SetCapacity(int count) {
    mArrangeCapacity = count;
    // Before Init only mArrangeCapacity is kept, and PAGING_NUM stays as it was.
    if (mPagedSlots.empty()) return;
    PAGING_NUM = count;
    for (int i = 0; i < SlotCount(); ++i)
        SetScrollSurface(Slot(i), i < count && Slot(i).gid() >= 0 && Slot(i).gid() < count);
    for (SceneObject* child : Owner().ChildrenSnapshot()) {
        if (child->Tag() == kHideWithInTag) BrulUITools::SetActive(child, count < SlotCount());
    }
}

void KeshUIScrollEndless::ResetPosition() {
    RequireSlots();
    mBasedOnDelta = 0;
    pagedCar = 0;
    for (int i = 0; i < SlotCount(); ++i) {
        Place(Slot(i), mBaseSoftness + PageSign() * i * mRealSpacing);
        Slot(i).SetGid(i);
    }
    if (mHideWithIn) mHideWithIn->SetLocalPosition(mBasedOnTe);
}

ScrollSurface& KeshUIScrollEndless::RestrainScroll(int page) {
    const int half = SlotCount() / 2;
    const bool isNearEnd = std::int64_t{PAGING_NUM} - page < half;
    // With 5 slots and 20 pages, page 7 gives 5 to 9, page 1 gives 0 to 4 and page 19 gives 15 to
    // 19. With fewer pages than slots the first can be negative; such slots are hidden below.
    const std::int64_t first = isNearEnd ? std::int64_t{PAGING_NUM} - SlotCount() : std::max(page, half) - half;
    for (int i = 0; i < SlotCount(); ++i) {
        ScrollSurface& slot = Slot(pagedCar + i);
        slot.SetGid(Saturate<int>(static_cast<double>(first + i)));
        SetScrollSurface(slot, slot.gid() >= 0 && slot.gid() < mArrangeCapacity);
    }

    ScrollSurface& shown = Slot(GetToc(page));
    if (KeshUIScrollView* view = View()) {
        view->InvalidateBounds();
        // The slots were only renumbered, not moved, so the view travels to wherever the page's
        // slot happens to be.
        view->MoveRelative(-shown.Owner().LocalPosition());
        view->RestrictWithinBounds(true);
        // A jump is not a drag: what is left of the distance must not make MoveDrag recycle slots.
        mBasedOnDelta = 0;
    }
    return shown;
}

void KeshUIScrollEndless::SetCenterOnIndex(int page) {
    const ScrollSurface& slot = RestrainScroll(page);
    mCenterOnLastIndex = page;
    SpringTo(slot, slot.gid());
}

void KeshUIScrollEndless::SpringTo(const ScrollSurface& slot, int reportedPage) {
    if (KeshUIScrollView* view = View()) {
        // Speed left over from the drag would otherwise work against the spring.
        view->SetCurrentMomentum({});
        view->SpringBy(-slot.Owner().LocalPosition());
    }
    // Called through a copy, so that a handler may replace or clear onDragingPage while it runs.
    if (const auto callback = onDragingPage) callback(reportedPage);
}

void KeshUIScrollEndless::SetLockOnDragScroll(bool locked) {
    RequireSlots();
    if (View()) View()->mExtraDisableMove = locked;
}

void KeshUIScrollEndless::SetDragScroll(float delta) {
    if (View()) View()->Scroll(delta);
}

void KeshUIScrollEndless::SetDragMomentum(float amount) {
    RequireSlots();
    if (View()) View()->momentumAmount = amount;
}

float KeshUIScrollEndless::ClampAtFirstPage(float delta) const {
    const bool isLocked = mLockOnScroll || (mCenterOnChild && mCenterOnLastIndex == 0);
    if (!isLocked || mArrangeCapacity < 2) return delta;
    const ScrollSurface& slot = Slot(GetToc(0));
    const float coordinate = CoordinateOf(slot);
    // For a sign of 1, a coordinate of -30 and a delta of 50, the page would pass the origin by
    // 20, so the step is cut to 30. The gid is compared because GetToc falls back to 0.
    return slot.gid() == 0 && PageSign() * (coordinate + delta) > 0 ? -coordinate : delta;
}

void KeshUIScrollEndless::OnDragScroll(Vec3 delta) {
    if (mPagedSlots.empty()) return;
    const int axis = AxisIndex();
    const float step = ClampAtFirstPage(delta[axis]);
    // Counts the clamped step, so the sum matches how far the slots really moved.
    mBasedOnDelta += step;

    const float base = PagedSide == Side::VerticalBottom ? 0 : mBasedOnPos[axis];
    const SceneObject* nearest = nullptr;
    float nearestDistance = 0;
    for (SceneObject* child : Owner().Children()) {
        if (child->Tag() == kHideWithInTag && !child->IsActive()) continue;
        Vec3 position = child->LocalPosition();
        position[axis] += step;
        child->SetLocalPosition(position);

        const float distance = std::abs(std::ceil(base + position[axis]));
        if (nearest && distance >= nearestDistance) continue;
        nearest = child;
        nearestDistance = distance;
    }
    // If the tagged child is the nearest, no slot is marked.
    for (const Ref<ScrollSurface>& slot : mPagedSlots) slot->SetIsNearest(&slot->Owner() == nearest);
}

void KeshUIScrollEndless::MoveDrag(const Rect& clip) {
    // When every page has a slot there is nothing to recycle, and a spacing of 0 must not reach
    // the division.
    if (mPagedSlots.empty() || SlotCount() >= PAGING_NUM || mRealSpacing <= 0) return;
    if (std::abs(mBasedOnDelta) <= mRealSpacing) return;
    // At a spacing of 480, a distance of -1000 gives -2 spacings and leaves -40 for the next call.
    const float spacings = std::trunc(mBasedOnDelta / mRealSpacing);
    mBasedOnDelta -= spacings * mRealSpacing;

    const int axis = AxisIndex();
    const auto pagePosition = [&](const ScrollSurface& slot) {
        return PageSign() * (mBasedOnPos[axis] + CoordinateOf(slot));
    };
    const float edge = clip.Size()[axis] / 2 + static_cast<float>(mRealSpacing) * kSpacingsOfSlack;
    const ScrollSurface& first = Slot(pagedCar);
    const ScrollSurface& last = Slot(pagedCar - 1);
    const bool isForward = PageSign() * spacings < 0;
    const double passed = std::abs(spacings);

    if (isForward && pagePosition(first) < -edge && last.gid() <= PAGING_NUM) {
        // With 20 pages and a last gid of 19, at most 2 slots move, to gids 20 and 21, which
        // Recycle hides.
        Recycle(Saturate<int>(std::min(passed, 1.0 + PAGING_NUM - last.gid())), 1);
    } else if (!isForward && pagePosition(last) > edge && first.gid() > 0) {
        // The head's gid is the number of pages before it, so the ring stops at page 0.
        Recycle(Saturate<int>(std::min<double>(passed, first.gid())), -1);
    } else {
        mBasedOnDelta = 0;
    }
}

// Going forward the head of the ring becomes its tail, going backward the tail its head.
void KeshUIScrollEndless::Recycle(int count, int direction) {
    while (count-- > 0) {
        ScrollSurface& moved = Slot(direction > 0 ? pagedCar : pagedCar - 1);
        const ScrollSurface& neighbour = Slot(direction > 0 ? pagedCar - 1 : pagedCar);
        moved.SetGid(Saturate<int>(static_cast<double>(neighbour.gid()) + direction));
        // Measured from the neighbour's present coordinate, so the spacing holds wherever the drag
        // has taken the ring.
        Place(moved, CoordinateOf(neighbour) + PageSign() * direction * mRealSpacing);
        SetScrollSurface(moved, moved.gid() >= 0 && moved.gid() < PAGING_NUM);
        // Adding the count keeps the head from going negative: with 5 slots, going back from 0
        // gives 4.
        pagedCar = (pagedCar + direction + SlotCount()) % SlotCount();
    }
    View()->InvalidateBounds();
}

void KeshUIScrollEndless::OnDragStarted() {
    Notify(onDragWhenStarted);
}

void KeshUIScrollEndless::OnDragFinished() {
    // Only a pager that does not snap reports the end of a drag here; a snap reports through
    // onDragingPage.
    if (!mCenterOnChild) return Notify(onDragWhenFinished);
    if (!mPagedSlots.empty() && PagedSide != Side::VerticalBottom) SnapToPage();
}

void KeshUIScrollEndless::SnapToPage() {
    constexpr int kSamePage = -1;
    ScrollSurface* target = nullptr;
    if (mCenterOnLastIndex < 0) {
        target = FindSnapTarget(0, 1);
    } else {
        const ScrollSurface& current = Slot(GetToc(mCenterOnLastIndex));
        const float displacement = CoordinateOf(current);
        // A current slot on the positive side sends the search to the negative side, and otherwise
        // the search goes to the positive one.
        const int direction = std::floor(displacement) > 0 ? -1 : 1;
        const bool isAtReach = direction > 0 && mPagedMaxReach == mCenterOnLastIndex;
        // With a tolerance of 96, a page that is 90 off springs back and reports -1, while one
        // that is 120 off gives way to another.
        if (std::floor(std::abs(displacement)) <= mSegSurf || isAtReach) return SpringTo(current, kSamePage);
        target = FindSnapTarget(GetToc(mCenterOnLastIndex) + direction, direction);
    }
    if (!target) return;
    // Set before the spring, whose callback may already ask for the current page.
    mCenterOnLastIndex = target->gid();
    SpringTo(*target, target->gid());
}

// The nearest shown slot on the side that the scan runs to. A horizontal pager also takes the neighbouring page when
// that has already crossed the origin.
ScrollSurface* KeshUIScrollEndless::FindSnapTarget(int start, int direction) const {
    const auto distanceOf = [&](const ScrollSurface& slot) { return std::floor(std::abs(CoordinateOf(slot))); };
    ScrollSurface* best = nullptr;
    // One slot fewer than the ring holds, so a scan that starts beside the current slot ends
    // before it comes round to it.
    for (int i = 0; i < SlotCount() - 1; ++i) {
        ScrollSurface& slot = Slot(start + i * direction);
        const bool isNeighbour =
            PagedSide == Side::Horizontal && slot.gid() - std::int64_t{direction} == mCenterOnLastIndex;
        const bool isOnSide = CoordinateOf(slot) * direction > 0 || isNeighbour;
        // Hidden slots are passed over, so a gid beyond the last page is not chosen. Of two
        // equally near slots the first one met stays.
        if (slot.Owner().IsActive() && isOnSide && (!best || distanceOf(slot) < distanceOf(*best))) best = &slot;
    }
    return best;
}

}  // namespace kw
