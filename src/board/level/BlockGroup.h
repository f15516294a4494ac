#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/BlockType.h"
#include "board/level/GroupCondition.h"

namespace kw {

class Board;

// The weight of a group or an object whose ratio is 1.
constexpr int kDefaultDropWeight = 100;

// One thing that a drop group can drop.
struct BlockGroupObject {
    BlockType mType = BlockType::Empty;
    int mWeight = kDefaultDropWeight;
    // The most drops in one move, and the drops owed in each move before anything is drawn by weight.
    int Max = std::numeric_limits<int>::max();
    int Min = 0;
    int YPositionInTileSet = 0;
    int mCreatedThisTurn = 0;
};

// A weighted set of droppable objects, with limits per move and per level and conditions on the move count.
class BlockGroup {
public:
    // Whether the placeholder Group1 to Group10 stands for this group.
    bool IsBlockGroup(BlockType groupType) const;
    bool ContainsBlockType(BlockType type) const;

    bool CanDropFrom(const Board& board);
    // Whether GetRandomItemForGroup would yield something.
    bool HasCandidate(const Board& board);
    // A refill. Minimums come first; in the draw, everything but cubes weighs half.
    std::optional<BlockType> GetRandomItemForGroup(const Board& board);
    // The start item of a placeholder tile: drawn by full weights, ignoring and counting towards no limit.
    std::optional<BlockType> GetRandomItemForStart() const;
    void ClearTurnData() { mCountedMove.reset(); }

    std::string mGroupName;
    std::vector<BlockGroupObject> mGroupObjects;
    std::vector<GroupCondition> mConditions;
    bool ConditionAndIsUsed = true;
    bool CanBeUsedForDrops = false;
    // The weight of the group among the eligible groups.
    int mDropRatio = kDefaultDropWeight;
    // The most drops in one move and the most weighted draws in the level; 0 or less is no limit.
    int GeneratePerTurn = 0;
    int mDropAmount = 0;

private:
    void BeginTurnIfNew(const Board& board);
    bool CanGenerateThisTurn(const Board& board);
    bool HasSomethingNeeded(const Board& board) const;
    bool CheckConditions(const Board& board) const;

    int mTotalDroppedAmount = 0;
    // The number of moves performed for which the objects' counts hold.
    std::optional<int> mCountedMove;
};

}  // namespace kw
