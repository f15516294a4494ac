/*
 * Looks up and changes a level's goals by linear search, and clears per-move data for its groups
 * and board.
 */
#include "board/level/Level.h"

#include <algorithm>

#include "board/blocks/AbstractBlock.h"

namespace kw {

bool Level::HasGoal(CollectGoal goal) const {
    return std::ranges::count(mCollectGoalsDic, goal, &GoalTarget::goal) > 0;
}

int Level::GetGoalTarget(CollectGoal goal) const {
    const auto entry = std::ranges::find(mCollectGoalsDic, goal, &GoalTarget::goal);
    return entry == mCollectGoalsDic.end() ? 0 : entry->target;
}

void Level::SetGoalTarget(CollectGoal goal, int target) {
    // A known goal keeps its place, a new one goes to the end. A CollectGoalHelper built earlier
    // does not check goals added later.
    const auto entry = std::ranges::find(mCollectGoalsDic, goal, &GoalTarget::goal);
    (entry == mCollectGoalsDic.end() ? mCollectGoalsDic.emplace_back() : *entry) = {goal, target};
}

void Level::ResetTurnDataForBlockGroups() {
    CurrentBlockGroups.ClearTurnData();
    CurrentBoard.ResetTurnDataForPaperPlane();
}

int Level::GetSpecialItemCountInGrid() const {
    // HasBlock is tested before CurrentBlock is dereferenced, since a cell can be without a block.
    return static_cast<int>(std::ranges::count_if(
        CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings(),
        [](const BlockSpace* cell) { return cell->HasBlock() && cell->CurrentBlock()->IsSpecialItem(); }));
}

}  // namespace kw
