/*
 * Picks the block that enters a column. A queued item is taken first; otherwise the groups that
 * may drop now are gathered and one is drawn by its ratio. CanDropIntoColumn mirrors that choice
 * without drawing or using up a queued item, so the two must be changed together.
 */
#include "board/level/BlockGroups.h"

#include <algorithm>

#include "board/BlockRandom.h"

namespace kw {

std::optional<BlockType> BlockGroups::GetItemForColumn(const Board& board, int column) {
    if (const std::optional<BlockType> defined = TakeDefinedItem(board, column)) return defined;

    // These point into mGroupLayersValues and hold only while that vector is not resized.
    const std::vector<BlockGroup*> eligible = GetEligibleGroups(board);
    if (eligible.empty()) return std::nullopt;
    // A lone group needs no draw, so its ratio does not matter, not even 0.
    if (eligible.size() == 1) return eligible.front()->GetRandomItemForGroup(board);

    std::vector<int> weights;
    weights.reserve(eligible.size());
    for (const BlockGroup* group : eligible) weights.push_back(group->mDropRatio);
    return eligible[BlockRandom::ChooseWithChance(weights)]->GetRandomItemForGroup(board);
}

bool BlockGroups::CanDropIntoColumn(const Board& board, int column) {
    // True even for a queued placeholder whose group has nothing to give, because asking still
    // moves the queue on.
    if (!mDefinedItemsByColumn.at(column).empty()) return true;

    const std::vector<BlockGroup*> eligible = GetEligibleGroups(board);
    const auto hasWeight = [](const BlockGroup* group) { return group->mDropRatio > 0; };
    // A group without weight is chosen only as the last of groups that all have none.
    if (std::ranges::none_of(eligible, hasWeight)) return !eligible.empty() && eligible.back()->HasCandidate(board);
    // One such group is enough, yet the draw may land on another that has nothing, so
    // GetItemForColumn can still return none.
    return std::ranges::any_of(eligible,
                               [&](BlockGroup* group) { return hasWeight(group) && group->HasCandidate(board); });
}

bool BlockGroups::ContainsBlockType(BlockType type) const {
    return std::ranges::any_of(mGroupLayersValues,
                               [&](const BlockGroup& group) { return group.ContainsBlockType(type); }) ||
           std::ranges::any_of(mDefinedItemsByColumn,
                               [&](const auto& queue) { return std::ranges::count(queue, type) > 0; });
}

BlockGroup* BlockGroups::FindGroup(BlockType groupType) {
    for (BlockGroup& group : mGroupLayersValues) {
        if (group.IsBlockGroup(groupType)) return &group;
    }
    return nullptr;
}

void BlockGroups::ClearTurnData() {
    for (BlockGroup& group : mGroupLayersValues) group.ClearTurnData();
}

std::optional<BlockType> BlockGroups::TakeDefinedItem(const Board& board, int column) {
    std::deque<BlockType>& queue = mDefinedItemsByColumn.at(column);
    if (queue.empty()) return std::nullopt;
    const BlockType type = queue.front();
    // The entry is used up before its group is asked, even if that yields nothing.
    queue.pop_front();
    BlockGroup* group = FindGroup(type);
    return group ? group->GetRandomItemForGroup(board) : type;
}

std::vector<BlockGroup*> BlockGroups::GetEligibleGroups(const Board& board) {
    std::vector<BlockGroup*> eligible;
    for (BlockGroup& group : mGroupLayersValues) {
        if (group.CanDropFrom(board)) eligible.push_back(&group);
    }
    return eligible;
}

}  // namespace kw
