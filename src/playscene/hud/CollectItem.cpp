/*
 * Finds the lowest icon in each column of a batch and the end column nearer the widget, from which
 * InsertDelays takes an icon's delays.
 */
#include "playscene/hud/CollectItem.h"

#include "playscene/hud/CollectItemUi.h"

namespace kw {

CollectItem::CollectItem(std::span<const Ref<CollectItemUi>> icons, Vec3 widgetPosition) {
    // Higher than any row, so a column's first icon replaces it.
    mMinYForXs.fill(kMaxBoardSize);
    const BlockSpace* left = icons.front()->mReferencedCell;
    const BlockSpace* right = left;
    for (const Ref<CollectItemUi>& icon : icons) {
        const BlockSpace& cell = *icon->mReferencedCell;
        if (cell.X < left->X) left = &cell;
        if (cell.X > right->X) right = &cell;
        mMinYForXs.at(cell.X) = std::min(MinYForX(cell.X), cell.Y);
    }

    // At equal distances the left end starts.
    const bool startsFromLeft =
        glm::distance(widgetPosition, left->mFrozenPosition) <= glm::distance(widgetPosition, right->mFrozenPosition);
    mStartX = startsFromLeft ? left->X : right->X;
}

}  // namespace kw
