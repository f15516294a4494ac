/*
 * Finds connected groups with one recursive fill, Grow, steered by a predicate. The single
 * searches go through FindGroup, which may come back without members; the board scan goes through
 * Scan, which puts the start cell into a group whatever it holds. Init has to come before Grow,
 * because the colour predicates compare with the match type it stores, and Summarize after it,
 * because it counts the members.
 */
#include "board/match/MatchCalculator.h"

#include <bitset>

#include "board/BlockSpaceGrid.h"
#include "items/powerups/SpecialItem.h"

namespace kw {
namespace {

class VisitedCells {
public:
    bool Has(const BlockSpace& cell) const { return mCells[IndexOf(cell)]; }
    void Add(const BlockSpace& cell) { mCells.set(IndexOf(cell)); }

private:
    // Unique while X and Y both run from 0 to kMaxBoardSize - 1; a Y equal to kMaxBoardSize would
    // share its bit with Y 0 of the next X.
    static std::size_t IndexOf(const BlockSpace& cell) {
        return static_cast<std::size_t>(cell.X * kMaxBoardSize + cell.Y);
    }

    std::bitset<kMaxBoardSize * kMaxBoardSize> mCells;
};

// Adds `cell` to the group, and through it every unvisited neighbour that `joins`.
void Grow(MatchGroup& group, VisitedCells& visited, BlockSpace& cell, const auto& joins) {
    // Marked before the recursion, or two touching cells would call each other without end.
    visited.Add(cell);
    group.mMatchedCells.push_back(&cell);
    if (cell.HasJail()) return;
    for (BlockSpace* neighbour : cell.CurrentGrid().AroundWithoutCorners(cell)) {
        if (!visited.Has(*neighbour) && joins(*neighbour)) Grow(group, visited, *neighbour, joins);
    }
}

MatchGroup FindGroup(BlockSpace& cell, const auto& accepts) {
    MatchGroup group;
    group.Init(cell);
    const auto joins = [&](const BlockSpace& other) {
        return other.HasBlock() && accepts(*other.CurrentBlock(), group);
    };
    VisitedCells visited;
    // A start cell that fails the test leaves the group empty, and Summarize then sets the results
    // to zero and None.
    if (joins(cell)) Grow(group, visited, cell, joins);
    group.Summarize();
    return group;
}

bool StartsScanGroup(const BlockSpace& cell) {
    if (!cell.HasBlock()) return false;
    const SpecialItem* special = cell.CurrentSpecialItem();
    return cell.CurrentBlock()->CanBeMatchable() || (special && !special->mCanNotJoinToCombo);
}

void Scan(MatchGroup& group, VisitedCells& visited, BlockSpace& cell) {
    group.Init(cell);
    const bool grows = StartsScanGroup(cell);
    Grow(group, visited, cell, [&](const BlockSpace& other) {
        // A start that cannot grow keeps a group of one, and its neighbours stay unvisited for
        // scans of their own.
        if (!grows) return false;
        const AbstractBlock* block = other.HasBlock() ? other.CurrentBlock() : nullptr;
        if (block && (block->CanBeMatchable() || block->IsSpecialItem())) {
            return block->GetMatchType() == group.mClickedMatchType;
        }
        // What can never join a group needs no group of its own later on.
        visited.Add(other);
        return false;
    });
    group.Summarize();
}

}  // namespace

MatchGroup MatchCalculator::GetSolidMatch(BlockSpace& cell) {
    return FindGroup(cell, [](const AbstractBlock& block, const MatchGroup& group) {
        return block.CanBeMatchable() && !block.mIsFalling && block.GetMatchType() == group.mClickedMatchType;
    });
}

MatchGroup MatchCalculator::GetCombo(BlockSpace& cell) {
    return FindGroup(cell, [](const AbstractBlock& block, const MatchGroup&) { return block.IsSpecialItem(); });
}

std::span<const MatchGroup> MatchCalculator::PopulateAllMatches(const BlockSpaceGrid& grid) {
    // One slot per cell is enough, as each scan marks at least its own start. Sizing beforehand
    // also keeps the slots from moving while they are filled. Those past the final count may still
    // hold older groups and are cut off in the returned span.
    mGroups.resize(grid.WalkOnExistings().size());
    VisitedCells visited;
    std::size_t count = 0;
    for (BlockSpace* cell : grid.WalkOnExistings()) {
        if (!visited.Has(*cell)) Scan(mGroups[count++], visited, *cell);
    }
    return std::span(mGroups).first(count);
}

}  // namespace kw
