#pragma once

#include <memory>
#include <vector>

#include "board/goals/CollectGoal.h"

namespace kw {

class Board;
class Level;

// Decides whether a level's goals are met. A goal that was once reached stays reached, except ice, which spreads.
class CollectGoalHelper {
public:
    explicit CollectGoalHelper(Board& board);

    bool IsCollectGoalsReached();
    // Never negative.
    static int GetLeftCountForGoal(const Board& board, CollectGoal goal);

private:
    std::shared_ptr<const Level> mLevel;
    std::vector<CollectGoal> mPendingGoals;
};

}  // namespace kw
