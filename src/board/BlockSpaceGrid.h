#pragma once

#include <deque>
#include <span>
#include <vector>

#include "board/BlockSpace.h"

namespace kw {

// The most columns, and the most rows, of a board.
constexpr int kMaxBoardSize = 9;

// All cells of a board. Every walk goes column by column from the left, each column from the bottom.
class BlockSpaceGrid {
public:
    using Cells = std::span<BlockSpace* const>;

    explicit BlockSpaceGrid(Board& board) : CurrentBoard(board) {}
    BlockSpaceGrid(const BlockSpaceGrid&) = delete;
    BlockSpaceGrid& operator=(const BlockSpaceGrid&) = delete;

    // The level reader makes the cells, all Normal; sets their kinds; and then has them linked. CreateCells throws
    // for a size that no board can have.
    void CreateCells(int columns, int rows);
    void LinkCells();

    int XLength() const { return mColumns; }
    int YLength() const { return mRows; }

    // Null outside the grid.
    BlockSpace* GetBlockSpace(int x, int y) const;
    BlockSpace* GetBlockSpaceWithDirection(const BlockSpace& source, Direction direction) const;
    // The cells of any kind above, below, left and right of a cell, in that order.
    Cells AroundWithoutCorners(const BlockSpace& origin) const { return mNeighbours[IndexOf(origin.X, origin.Y)]; }
    Cells WalkOnAll() const { return mAllSpaces; }
    // The Normal cells.
    Cells WalkOnExistings() const { return mExistingSpaces; }

    // A toy that covers several cells counts once. 0 for a type that is no toy.
    int CountSpecificToyOnBoard(BlockType type) const;

    Board& CurrentBoard;

private:
    std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(x * mRows + y); }

    int mColumns = 0;
    int mRows = 0;
    std::deque<BlockSpace> mCells;
    std::vector<BlockSpace*> mAllSpaces;
    std::vector<BlockSpace*> mExistingSpaces;
    std::vector<std::vector<BlockSpace*>> mNeighbours;
};

}  // namespace kw
