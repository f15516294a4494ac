/*
 * Keeps a list of pending goals and strikes each off when a check finds it met, so later checks
 * skip it.
 */
#include "board/goals/CollectGoalHelper.h"

#include "board/level/Level.h"

namespace kw {

CollectGoalHelper::CollectGoalHelper(Board& board) : mLevel(board.mCurrentLevel.shared_from_this()) {
    for (const GoalTarget& entry : mLevel->mCollectGoalsDic) mPendingGoals.push_back(entry.goal);
}

bool CollectGoalHelper::IsCollectGoalsReached() {
    // Walking backwards keeps erase simple: it returns the position behind the erased goal, and
    // the next step down lands on an untested one.
    for (auto goal = mPendingGoals.end(); goal != mPendingGoals.begin();) {
        --goal;
        if (GetLeftCountForGoal(mLevel->CurrentBoard, *goal) > 0) return false;
        if (*goal != CollectGoal::Ice) goal = mPendingGoals.erase(goal);
    }
    return true;
}

int CollectGoalHelper::GetLeftCountForGoal(const Board& board, CollectGoal goal) {
    const int target = board.mCurrentLevel.GetGoalTarget(goal);
    const int collected = board.CurrentBoardItemsCounter.GetUsedGoalsCount(goal);
    return collected < target ? target - collected : 0;
}

}  // namespace kw
