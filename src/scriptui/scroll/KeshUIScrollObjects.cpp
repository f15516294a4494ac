/*
 * Moves a list's content object as a whole by the steps its scroll view reports, and stacks the
 * rows. Init has to come first, since it saves the base position from which ResetPosition and
 * RestrainScroll place the content. Those two write the position directly, so they go through
 * RestrictAtOnce to have the view measure again and pull the content in. Indexing and stacking
 * both use children(), so they agree on which rows count and in what order.
 */
#include "scriptui/scroll/KeshUIScrollObjects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"

namespace kw {

KW_DEFINE_TYPE(KeshUIScrollObjects) {
    type.Field("sorted", &KeshUIScrollObjects::sorted);
    type.Field("hideInactive", &KeshUIScrollObjects::hideInactive);
    type.Field("direction", &KeshUIScrollObjects::direction);
    type.Field("padding", &KeshUIScrollObjects::padding);
}

void KeshUIScrollObjects::Init() {
    ConnectToView();
    mIsInitialised = true;
}

void KeshUIScrollObjects::RequireInit() const {
    if (!mIsInitialised) throw std::logic_error("the list has not been initialised");
}

void KeshUIScrollObjects::OnDestroy() {
    onDragWithinBounds = onDragWhenStarted = onDragWhenFinished = onDragAfterRecycle = nullptr;
}

std::vector<SceneObject*> KeshUIScrollObjects::children() const {
    std::vector<SceneObject*> rows = Owner().ChildrenSnapshot();
    std::erase_if(rows, [&](const SceneObject* row) {
        return row->Tag() == kHideWithInTag || (hideInactive && !row->IsActive());
    });
    if (sorted) {
        // Stable, so rows whose names compare equal without regard to case keep their child order.
        std::ranges::stable_sort(rows, [](const SceneObject* left, const SceneObject* right) {
            return CompareIgnoreCase(left->Name(), right->Name()) < 0;
        });
    }
    return rows;
}

void KeshUIScrollObjects::OnDragScroll(Vec3 delta) {
    Owner().SetLocalPosition(Owner().LocalPosition() + delta);
    Notify(onDragWithinBounds);
}

void KeshUIScrollObjects::OnDragStarted() {
    if (children().empty()) return;
    Notify(onDragWhenStarted);
    RestrictAtOnce();
}

void KeshUIScrollObjects::OnDragFinished() {
    Notify(onDragWhenFinished);
}

void KeshUIScrollObjects::RestrictAtOnce() {
    if (!View()) return;
    // The content may have been moved without the view's knowledge, and its cached bounds would
    // then give a wrong offset.
    View()->InvalidateBounds();
    View()->RestrictWithinBounds(true);
}

void KeshUIScrollObjects::ResetPosition(bool restrict) {
    RequireInit();
    Owner().SetLocalPosition(mBasedOnPos);
    if (restrict) RestrictAtOnce();
}

void KeshUIScrollObjects::RestrainScroll(int index) {
    RequireInit();
    const std::vector<SceneObject*> rows = children();
    if (index < 0 || index >= std::ssize(rows)) return;
    // With a base y of 100 and a row at y -240, the content goes to 340, which puts the row at 100
    // if the content is unscaled.
    Owner().SetLocalPosition(mBasedOnPos - rows[index]->LocalPosition());
    RestrictAtOnce();
}

// Going down, the first gap is three paddings wide and the later ones two.
void KeshUIScrollObjects::RepositionNow() {
    const std::vector<SceneObject*> rows = children();
    if (rows.empty()) return;
    const float top = std::ceil(rows.front()->LocalPosition().y);
    const float sign = direction == Direction::Down ? -1 : 1;
    float stacked = 0;
    for (SceneObject* row : rows) {
        const Vec3 position = row->LocalPosition();
        // With padding 5, a top of 0 and rows 40 high, going down gives 0, -55, -105.
        row->SetLocalPosition({position.x, top + sign * stacked - (row == rows.front() ? 0 : padding), position.z});

        // The bounds come through the world and back, so a whole height can be a hair too large.
        constexpr float kRoundingSlack = 0.01f;
        const float height = Widget::RelativeBounds(*row).Size().y * row->LocalScale().y;
        // A measured 40.004 counts as 40 here; without the slack it would round up to 41.
        stacked += 2.f * padding + std::ceil(height - kRoundingSlack);
    }
}

}  // namespace kw
