/*
 * Places the active children in two passes: each first gets the position of its cell, and then
 * everything is shifted so that the pivot of the whole block lies on the grid's origin. Update
 * does one layout and disables the component, so enabling it is how a new layout is requested.
 */
#include "scriptui/scroll/KeshUIGrid.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "scriptui/scroll/SpringScroll.h"

namespace kw {
namespace {

float Snapped(float value, float cellSize) {
    // With cells of 200, 250 goes to 200 and 350 to 400. A size of 0 or less leaves the value as
    // it is and avoids a division by zero.
    return cellSize > 0 ? std::nearbyint(value / cellSize) * cellSize : value;
}

}  // namespace

KW_DEFINE_TYPE(KeshUIGrid) {
    type.Field("arrangement", &KeshUIGrid::arrangement);
    type.Field("pivot", &KeshUIGrid::pivot);
    type.Field("maxPerLine", &KeshUIGrid::maxPerLine);
    type.Field("cellWidth", &KeshUIGrid::cellWidth);
    type.Field("cellHeight", &KeshUIGrid::cellHeight);
}

std::vector<SceneObject*> KeshUIGrid::GetChildList() const {
    std::vector<SceneObject*> children = Owner().ChildrenSnapshot();
    std::erase_if(children, [](const SceneObject* child) { return !child->IsActive(); });
    return children;
}

SceneObject* KeshUIGrid::GetChild(int index) const {
    const std::vector<SceneObject*> children = GetChildList();
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

int KeshUIGrid::GetIndex(const SceneObject& child) const {
    const std::vector<SceneObject*> children = GetChildList();
    const auto found = std::ranges::find(children, &child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void KeshUIGrid::AddChild(SceneObject& child) {
    child.SetParent(&Owner());
    Reposition();
}

bool KeshUIGrid::RemoveChild(SceneObject& child) {
    std::vector<SceneObject*> children = GetChildList();
    if (std::erase(children, &child) == 0) return false;
    // The child still belongs to this object, so the shortened list is passed on; Reposition would
    // gather it again.
    ResetPosition(children);
    return true;
}

void KeshUIGrid::Update() {
    Reposition();
    SetEnabled(false);
}

// Cells count columns to the right and rows downwards.
Vec2 KeshUIGrid::PlaceOf(const SceneObject& child, glm::ivec2 cell) const {
    if (arrangement != Arrangement::CellSnap) return {cellWidth * cell.x, -cellHeight * cell.y};
    return {Snapped(child.LocalPosition().x, cellWidth), Snapped(child.LocalPosition().y, cellHeight)};
}

void KeshUIGrid::ResetPosition(const std::vector<SceneObject*>& children) {
    glm::ivec2 lastCell;
    for (int i = 0; SceneObject * child : children) {
        glm::ivec2 cell = maxPerLine > 0 ? glm::ivec2(i % maxPerLine, i / maxPerLine) : glm::ivec2(i, 0);
        // With 3 to a line, child 5 is at column 2 of row 1; swapped, it is at column 1 of row 2,
        // as lines then run downwards.
        if (arrangement != Arrangement::Horizontal) std::swap(cell.x, cell.y);
        child->SetLocalPosition({PlaceOf(*child, cell), child->LocalPosition().z});
        lastCell = glm::max(lastCell, cell);
        ++i;
    }

    const Vec2 anchor = PivotOffset(pivot);
    // For an anchor of 0.5 by 0.5, a last cell of (2, 1) and cells of 200 the shift is (-200,
    // 100), which centres the block.
    const Vec3 shift(-anchor.x * lastCell.x * cellWidth, (1 - anchor.y) * lastCell.y * cellHeight, 0);
    for (SceneObject* child : Owner().Children()) {
        if (SpringScroll* spring = child->GetComponent<SpringScroll>()) {
            // The spring's goal is shifted in place of the child's own position.
            spring->target += shift;
        } else {
            child->SetLocalPosition(child->LocalPosition() + shift);
        }
    }
}

}  // namespace kw
