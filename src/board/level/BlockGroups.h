#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "board/BlockSpaceGrid.h"
#include "board/level/BlockGroup.h"

namespace kw {

// Where a level's new blocks come from: first the queue of their column, then the drop groups.
class BlockGroups {
public:
    // The next drop of a column, or none this time.
    std::optional<BlockType> GetItemForColumn(const Board& board, int column);
    // False when asking for this column again is pointless until the board or the move changes.
    bool CanDropIntoColumn(const Board& board, int column);

    bool ContainsBlockType(BlockType type) const;
    // The group that a placeholder type stands for, or null.
    BlockGroup* FindGroup(BlockType groupType);
    void ClearTurnData();

    // In the order of their layers.
    std::vector<BlockGroup> mGroupLayersValues;
    // Queued items ignore every limit and condition.
    std::array<std::deque<BlockType>, kMaxBoardSize> mDefinedItemsByColumn;

private:
    std::optional<BlockType> TakeDefinedItem(const Board& board, int column);
    std::vector<BlockGroup*> GetEligibleGroups(const Board& board);
};

}  // namespace kw
