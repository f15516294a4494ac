/*
 * Builds a board's cells in two steps and answers questions about their places. CreateCells makes
 * the cells and their neighbour lists, which depend on position alone. LinkCells must wait until
 * the kinds are set, because it joins only Normal cells. Both append to their lists, so each is
 * meant to run once for a grid.
 */
#include "board/BlockSpaceGrid.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "board/blocks/AbstractBlock.h"

namespace kw {

void BlockSpaceGrid::CreateCells(int columns, int rows) {
    // Tested before anything is stored, so a refused size leaves the grid as it was. Zero columns
    // or rows pass.
    if (std::min(columns, rows) < 0 || std::max(columns, rows) > kMaxBoardSize) {
        throw std::out_of_range(fmt::format("a board cannot have {} columns and {} rows", columns, rows));
    }
    mColumns = columns;
    mRows = rows;
    for (int x = 0; x < columns; ++x) {
        // The order must match IndexOf: with 9 rows, the cell (2, 3) is number 21. The deque never
        // moves its elements as it grows, so these pointers stay valid.
        for (int y = 0; y < rows; ++y) mAllSpaces.push_back(&mCells.emplace_back(x, y, *this));
    }
    // Needs a second pass: GetBlockSpace checks only the board's bounds and would index past the
    // end of a half-filled list.
    for (const BlockSpace* cell : mAllSpaces) {
        std::vector<BlockSpace*>& neighbours = mNeighbours.emplace_back();
        for (const Direction direction : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            if (BlockSpace* neighbour = GetBlockSpaceWithDirection(*cell, direction)) neighbours.push_back(neighbour);
        }
    }
}

void BlockSpaceGrid::LinkCells() {
    for (BlockSpace* cell : mAllSpaces) {
        if (!cell->GetIsNormal()) continue;
        BlockSpace* below = mExistingSpaces.empty() ? nullptr : mExistingSpaces.back();
        mExistingSpaces.push_back(cell);

        // The refill mark moves up with the walk, and so ends on the top cell of each column.
        cell->mIsFilling = true;
        // The last Normal cell may belong to the column on the left, and then this cell is the
        // floor of its own.
        if (!below || below->X != cell->X) continue;
        below->mIsFilling = false;
        cell->FirstExistingBottomCell = below;
        // With Normal cells at heights 0, 1 and 4, the top one has 1 as its nearest cell below,
        // but the two do not touch and get no direct link.
        if (below->Y + 1 == cell->Y) {
            cell->BelowCell = below;
            below->AboveCell = cell;
        }
    }
}

BlockSpace* BlockSpaceGrid::GetBlockSpace(int x, int y) const {
    const bool inside = x >= 0 && x < mColumns && y >= 0 && y < mRows;
    return inside ? mAllSpaces[IndexOf(x, y)] : nullptr;
}

BlockSpace* BlockSpaceGrid::GetBlockSpaceWithDirection(const BlockSpace& source, Direction direction) const {
    const auto step = [&](int dx, int dy) { return GetBlockSpace(source.X + dx, source.Y + dy); };
    switch (direction) {
        case Direction::Up: return step(0, 1);
        case Direction::Down: return step(0, -1);
        case Direction::LeftUp: return step(-1, 1);
        case Direction::Left: return step(-1, 0);
        case Direction::LeftDown: return step(-1, -1);
        case Direction::RightUp: return step(1, 1);
        case Direction::Right: return step(1, 0);
        case Direction::RightDown: return step(1, -1);
        default: return nullptr;
    }
}

int BlockSpaceGrid::CountSpecificToyOnBoard(BlockType type) const {
    if (!BlockTypeExtension::IsToy(type)) return 0;
    return static_cast<int>(std::ranges::count_if(mExistingSpaces, [&](const BlockSpace* cell) {
        const AbstractBlock* block = cell->CurrentBlock();
        // Placeholders are left out, so that a toy over several cells counts once.
        return block && block->AsBlockType() == type && !block->IsPlaceholder();
    }));
}

}  // namespace kw
