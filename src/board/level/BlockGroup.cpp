/*
 * Decides whether a drop group may drop now and which of its objects comes out. CanDropFrom
 * applies the limits of the whole group, while GetRandomItemForGroup checks only the limits of
 * single objects, so a refill that must respect both asks them in that order. Both lean on
 * per-move counts that are reset lazily, when a call first sees a new move number. Toys are also
 * held back once the board and the counter together cover their goal.
 */
#include "board/level/BlockGroup.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/BlockRandom.h"
#include "board/level/Level.h"

namespace kw {
namespace {

using namespace BlockTypeExtension;

bool IsGoalToy(BlockType type, const Board& board) {
    return board.mCurrentLevel.HasGoal(ToyGoalExtension::AsToyGoal(type));
}

// False for a toy of which the board holds or has collected all that its goal asks for.
bool CheckForTargetReachedToys(BlockType type, const Board& board) {
    // Anything without a toy goal in this level passes, cubes included.
    if (!IsGoalToy(type, board)) return true;
    const CollectGoal goal = ToyGoalExtension::AsToyGoal(type);
    // With a target of 10, 3 on the board and 7 collected, the supply is 10 and no more are
    // dropped.
    const int supplied = board.CurrentBlockSpaceGrid.CountSpecificToyOnBoard(type) +
                         board.CurrentBoardItemsCounter.GetUsedGoalsCount(goal);
    return supplied < board.mCurrentLevel.GetGoalTarget(goal);
}

bool IsOwed(const BlockGroupObject& object, const Board& board) {
    // Max is not consulted, so a minimum wins over it.
    return object.mCreatedThisTurn < object.Min && CheckForTargetReachedToys(object.mType, board);
}

bool CanBeDrawn(const BlockGroupObject& object, const Board& board) {
    return object.mCreatedThisTurn < object.Max && CheckForTargetReachedToys(object.mType, board);
}

}  // namespace

bool BlockGroup::IsBlockGroup(BlockType groupType) const {
    // Group3 matches only the exact name "group3".
    return IsGroup(groupType) && mGroupName == fmt::format("group{}", IndexIn(BlockType::Group1, groupType) + 1);
}

bool BlockGroup::ContainsBlockType(BlockType type) const {
    return std::ranges::count(mGroupObjects, type, &BlockGroupObject::mType) > 0;
}

bool BlockGroup::CanDropFrom(const Board& board) {
    return CanBeUsedForDrops && CanGenerateThisTurn(board) && HasSomethingNeeded(board) && CheckConditions(board);
}

bool BlockGroup::HasCandidate(const Board& board) {
    BeginTurnIfNew(board);
    return std::ranges::any_of(mGroupObjects, [&](const BlockGroupObject& object) {
        return IsOwed(object, board) || CanBeDrawn(object, board);
    });
}

std::optional<BlockType> BlockGroup::GetRandomItemForGroup(const Board& board) {
    BeginTurnIfNew(board);
    std::vector<BlockGroupObject*> candidates;
    std::vector<int> weights;
    for (BlockGroupObject& object : mGroupObjects) {
        // The first owed object in list order wins outright, without a draw and without counting
        // towards mDropAmount.
        if (IsOwed(object, board)) {
            ++object.mCreatedThisTurn;
            return object.mType;
        }
        if (!CanBeDrawn(object, board)) continue;
        candidates.push_back(&object);
        // Integer halving: 75 becomes 37, and a weight of 1 becomes 0.
        weights.push_back(IsSolidColorBlockType(object.mType) ? object.mWeight : object.mWeight / 2);
    }
    if (candidates.empty()) return std::nullopt;

    BlockGroupObject& drawn = *candidates[BlockRandom::ChooseWithChance(weights)];
    ++drawn.mCreatedThisTurn;
    ++mTotalDroppedAmount;
    return drawn.mType;
}

std::optional<BlockType> BlockGroup::GetRandomItemForStart() const {
    if (mGroupObjects.empty()) return std::nullopt;
    std::vector<int> weights;
    for (const BlockGroupObject& object : mGroupObjects) weights.push_back(object.mWeight);
    return mGroupObjects[BlockRandom::ChooseWithChance(weights)].mType;
}

void BlockGroup::BeginTurnIfNew(const Board& board) {
    // After ClearTurnData mCountedMove is empty, which equals no number, so the counts restart
    // even within the same move.
    if (mCountedMove == board.mMovesPerformed) return;
    mCountedMove = board.mMovesPerformed;
    for (BlockGroupObject& object : mGroupObjects) object.mCreatedThisTurn = 0;
}

bool BlockGroup::CanGenerateThisTurn(const Board& board) {
    if (mDropAmount > 0 && mTotalDroppedAmount >= mDropAmount) return false;
    if (GeneratePerTurn <= 0) return true;
    BeginTurnIfNew(board);
    int created = 0;
    // Owed and drawn objects both count here.
    for (const BlockGroupObject& object : mGroupObjects) created += object.mCreatedThisTurn;
    return created < GeneratePerTurn;
}

// A group of nothing but toys drops only while a goal waits for one of them.
bool BlockGroup::HasSomethingNeeded(const Board& board) const {
    return std::ranges::any_of(mGroupObjects, [&](const BlockGroupObject& object) {
        // A toy that no goal asks for does not keep the group open, though it can be drawn once
        // something else does.
        return !IsToy(object.mType) ||
               (IsGoalToy(object.mType, board) && CheckForTargetReachedToys(object.mType, board));
    });
}

bool BlockGroup::CheckConditions(const Board& board) const {
    const auto holds = [&](const GroupCondition& condition) { return condition.CanFallFromColumn(board); };
    // Without conditions the group passes; any_of over an empty list would refuse it.
    if (ConditionAndIsUsed || mConditions.empty()) return std::ranges::all_of(mConditions, holds);
    return std::ranges::any_of(mConditions, holds);
}

}  // namespace kw
