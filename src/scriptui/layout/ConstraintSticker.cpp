/*
 * Measures the space between two markers and lays out a scroll frame in it: clip area, drag area,
 * tab line and the place of the first page. Fit takes the measure and centres TopSticker, then
 * SetConstraintScroll looks up the row of kLayouts for the constraint and does the rest along that
 * row's axis. Parts that are not set are passed over, but without a scroll view that has a panel,
 * or without a row, the scrolling parts stay as they are.
 */
#include "scriptui/layout/ConstraintSticker.h"

#include <algorithm>

#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "playscene/views/CameraSizer.h"
#include "scriptui/layout/MarkerSpan.h"
#include "scriptui/scroll/KeshUIScrollView.h"

namespace kw {
namespace {

using enum ConstraintSticker::Constraint;

constexpr int kX = 0;
constexpr int kY = 1;

struct Layout {
    ConstraintSticker::Constraint constraint;
    int axis;
    bool pageIsScreen;
    float contentSide;  // the end of the axis at which the first page lies; 0 for the middle
};

// One row for each constraint that scrolls. None has no row, which is how the lookup comes to
// leave the view alone.
constexpr Layout kLayouts[] = {
    {Horizontal, kX, false, -1},
    {Vertical, kY, false, 1},
    {HorizontalFit, kX, true, -1},
    {VerticalFit, kY, true, 1},
    {VerticalBottom, kY, false, -1},
    {VerticalBottomFit, kY, true, 1},
    {HorizontalCenter, kX, false, 0},
    {HorizontalCenterFit, kX, true, 0},
    {VerticalCenter, kY, false, 0},
    {VerticalCenterFit, kY, true, 0},
    {VerticalBottomCenterFit, kY, true, -1},
};

constexpr float kExtraDragBreadth = 20;
constexpr float kTabBarThickness = 2;

Vec3 Along(int axis, float length) {
    Vec3 vector;
    vector[axis] = length;
    return vector;
}

}  // namespace

KW_DEFINE_TYPE(KeshSVSettings) {
    type.Field("TopSticker", &KeshSVSettings::TopSticker);
    type.Field("TabBarIn", &KeshSVSettings::TabBarIn);
    type.Field("tabGo", &KeshSVSettings::tabGo);
    type.Field("dragInst", &KeshSVSettings::dragInst);
}

KW_DEFINE_TYPE(ConstraintSticker) {
    type.Field("kTopPosition", &ConstraintSticker::kTopPosition);
    type.Field("kBottomPosition", &ConstraintSticker::kBottomPosition);
    type.Field("kDesignedSpacing", &ConstraintSticker::kDesignedSpacing);
    type.Field("kConstraint", &ConstraintSticker::kConstraint);
}

void ConstraintSticker::Fit(StretchedSticker&) {
    const KeshSVSettings* settings = Owner().GetComponent<KeshSVSettings>();
    // Checked before the markers are measured, because measuring also hides them.
    if (!settings || !kTopPosition || !kBottomPosition) return;
    const MarkerSpan span = MarkerSpan::Take(*kTopPosition, *kBottomPosition, Owner());
    // The middle is in this object's local units, so TopSticker lands there only if its parent
    // shares that space, as when it is a direct child.
    if (settings->TopSticker) settings->TopSticker->SetLocalPosition({span.middle, 0});
    SetConstraintScroll(*settings, span.size);
}

void ConstraintSticker::SetConstraintScroll(const KeshSVSettings& settings, Vec2 size) const {
    KeshUIScrollView* view = settings.tabGo ? settings.tabGo->GetComponentInParent<KeshUIScrollView>() : nullptr;
    const Layout* layout = std::ranges::find(kLayouts, kConstraint, &Layout::constraint);
    if (!view || !view->panel() || layout == std::end(kLayouts)) return;
    const int axis = layout->axis;

    view->panel()->SetClipArea(Rect::Around({}, size));
    // Widened across the scrolling axis only: a horizontal frame of 600 by 200 takes drags over
    // 600 by 220.
    if (settings.dragInst) settings.dragInst->size = size + Vec2(Along(1 - axis, kExtraDragBreadth));

    const CameraSizer* screen = layout->pageIsScreen ? CameraSizer::main.Get() : nullptr;
    // Without a CameraSizer even the "Fit" layouts fall back on the designed spacing.
    const int spacing = !screen ? kDesignedSpacing : axis == kX ? screen->mDesignWidth : screen->mDesignHeight;
    // What is left on either side of one page in the middle: a frame of 640 with a page of 210
    // leaves 215. It is negative when the page is longer than the frame.
    const float margin = std::floor((size[axis] - spacing) / 2);
    if (settings.TabBarIn) {
        // Puts the line just inside the page's edge. With those numbers 320 - 2 - 215 = 103, where
        // half a page is 105; it goes to -103 on x, or to 103 on y.
        const float offset = std::floor(size[axis] / 2 - kTabBarThickness - margin);
        settings.TabBarIn->Owner().SetLocalPosition(Along(axis, axis == kX ? -offset : offset));
        const Vec2 line = axis == kX ? Vec2(size.x, kTabBarThickness) : Vec2(kTabBarThickness, size.y);
        settings.TabBarIn->SetSize(RoundToInt(line.x), RoundToInt(line.y));
    }

    settings.tabGo->SetLocalScale(Vec3(1));
    // Side -1 with a margin of 215 moves the content to -215, where a page of 210 centred on it
    // reaches from -320 to -110, flush with the frame's end. Side 0 leaves it in the middle.
    settings.tabGo->SetLocalPosition(Along(axis, layout->contentSide * margin));
    // These follow the move, so that the view's base and bounds are those of the content's new
    // place.
    view->SaveBasePosition();
    view->InvalidateBounds();
    view->RestrictWithinBounds(false);
}

}  // namespace kw
