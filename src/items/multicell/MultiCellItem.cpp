/*
 * Keeps an item and its placeholders in step on the grid. OnCreate collects the placeholder
 * children with their offsets from the master's cell, and SetCurrentBlockSpace moves them all
 * together or recycles the item if one would leave the grid. Removal goes the same way, with a
 * null cell.
 */
#include "items/multicell/MultiCellItem.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "board/BlockSpaceGrid.h"
#include "foundation/BrulUITools.h"
#include "foundation/FWDebugUtil.h"
#include "items/multicell/PlaceholderItem.h"

namespace kw {
namespace {

struct Side {
    std::string_view name;
    int dx;
    int dy;
};

constexpr Side kSides[] = {{"TopLeft", -1, 1}, {"Top", 0, 1},          {"TopRight", 1, 1}, {"Left", -1, 0},
                           {"Right", 1, 0},    {"BottomLeft", -1, -1}, {"Bottom", 0, -1},  {"BottomRight", 1, -1}};
// The master of a 2 x 2 item stands at its lower left, not in its middle.
constexpr Side kSquareSides[] = {{"Top", 0, 1}, {"TopRight", 1, 1}, {"BottomRight", 1, 0}};

}  // namespace

KW_DEFINE_TYPE(MultiCellItem) {}

void MultiCellItem::OnCreate() {
    ObstacleItem::OnCreate();
    // A "Left" child marks an item whose master stands in the middle; otherwise the three offsets
    // of a square are tried.
    const auto sides = Owner().Find("Left") ? std::span<const Side>(kSides) : kSquareSides;
    for (const Side& side : sides) {
        auto* placeholder = BrulUIPrefs::FindCall<PlaceholderItem>(&Owner(), side.name);
        if (!placeholder) continue;
        // Needed before the board meets the placeholder, which answers most questions through its
        // master.
        placeholder->mMaster = this;
        mSlots.push_back({placeholder, side.dx, side.dy});
    }
}

void MultiCellItem::SetCurrentBlockSpace(BlockSpace* cell) {
    if (cell == mCurrentCell) return;
    // Tested before anything moves, so a failed move never leaves the item half placed.
    if (cell && !std::ranges::all_of(mSlots, [&](const Slot& slot) { return slot.CellFrom(*cell); })) {
        FWDebugUtil::LogError("{0} does not fit on the board at {1},{2}", Owner().Name(), cell->X, cell->Y);
        if (cell->CurrentBlock() == this) cell->SetCurrentBlock(nullptr);
        return ReCycledSelf();
    }

    // All placeholders let go first, because new cells can overlap old ones. When a square moves
    // from (3,4) to (3,3), its TopRight goes to (4,4), where its BottomRight stood, and would
    // otherwise meet that placeholder.
    for (const Slot& slot : mSlots) slot.placeholder->SetCurrentBlockSpace(nullptr);
    ObstacleItem::SetCurrentBlockSpace(cell);
    if (!cell) return;
    for (const Slot& slot : mSlots) {
        BlockSpace* covered = slot.CellFrom(*cell);
        // Without a cell, an item that stood in the way would stay on the screen for good.
        if (AbstractBlock* displaced = covered->CurrentBlock()) displaced->ReCycledSelf();
        slot.placeholder->SetCurrentBlockSpace(covered);
    }
}

void MultiCellItem::OnBeforeRemove() {
    ObstacleItem::OnBeforeRemove();
    // An item without placeholders skips this, so its cell stays as the base class left it.
    if (!mSlots.empty()) SetCurrentBlockSpace(nullptr);
}

bool MultiCellItem::HasRoomAt(const BlockSpace& cell) const {
    return std::ranges::all_of(mSlots, [&](const Slot& slot) {
        const BlockSpace* covered = slot.CellFrom(cell);
        // A cell held by the item's own child counts as free. The master's target cell is not
        // tested, and without placeholders the answer is true.
        return covered && (!covered->CurrentBlock() || covered->CurrentBlock()->Owner().IsUnder(Owner()));
    });
}

BlockSpace* MultiCellItem::Slot::CellFrom(const BlockSpace& masterCell) const {
    return masterCell.CurrentGrid().GetBlockSpace(masterCell.X + dx, masterCell.Y + dy);
}

}  // namespace kw
