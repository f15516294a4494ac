#pragma once

#include <vector>

#include "items/ObstacleItem.h"

namespace kw {

class PlaceholderItem;

// An item that may cover further cells. It holds the state and the picture, and stands in its own cell; each of the
// others holds a placeholder, a child named for its side ("Top", "BottomRight"). Without any it is a one-cell item.
class MultiCellItem : public ObstacleItem {
    KW_TYPE(MultiCellItem, ObstacleItem);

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

}  // namespace kw
