#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "board/blocks/SpriteBaseItem.h"

namespace kw {

class PlaceholderItem;

// An item that may cover further cells. It holds the state and the picture, and stands in its own cell; each of the
// others holds a placeholder, a child named for its side ("Top", "BottomRight"). Without any it is a one-cell item.
class MultiCellItem : public SpriteBaseItem {
    KW_TYPE(MultiCellItem, SpriteBaseItem);

public:
    // The placeholders follow. Where they would leave the grid, the item is recycled instead.
    void SetCurrentBlockSpace(BlockSpace* cell) override;
    // Empties all its cells.
    void OnBeforeRemove() override;

protected:
    void OnCreate() override;

    // Whether it could move to `cell` without meeting another item.
    bool HasRoomAt(const BlockSpace& cell) const;

private:
    struct Slot {
        BlockSpace* CellFrom(const BlockSpace& masterCell) const;

        Ref<PlaceholderItem> placeholder;
        int dx;
        int dy;
    };

    std::vector<Slot> mSlots;
};

// A renderer below an object, and how far it is drawn in front of its item.
struct PartOrder {
    std::string_view path;
    int offset;
};

// Parts that the template lacks are skipped.
void SortParts(const SceneObject& root, std::span<const PartOrder> parts, Sorting sorting);

// The T of the object at `path`, or null.
template <class T>
T* FindPart(const SceneObject& root, std::string_view path) {
    const SceneObject* part = root.Find(path);
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace kw
