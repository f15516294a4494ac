#pragma once

#include <array>
#include <span>

#include "board/BlockSpaceGrid.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kw {

class CollectItemUi;

// The geometry of the icons that set out for one widget in one frame.
class CollectItem {
public:
    // There must be at least one icon.
    CollectItem(std::span<const Ref<CollectItemUi>> icons, Vec3 widgetPosition);

    // The column at the end of the batch that is nearer the widget.
    int StartX() const { return mStartX; }
    // The row of a column's lowest icon.
    int MinYForX(int x) const { return mMinYForXs.at(x); }

private:
    std::array<int, kMaxBoardSize> mMinYForXs;
    int mStartX = 0;
};

}  // namespace kw
