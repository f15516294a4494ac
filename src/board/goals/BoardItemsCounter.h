#pragma once

#include <array>
#include <cstddef>

#include "board/goals/CollectGoal.h"

namespace kw {

// How many items of each kind a board has collected. The counts only grow.
class BoardItemsCounter {
public:
    void IncreaseGoalCount(CollectGoal goal);
    // For ColoredBalloon, the balloons of all six colours together.
    int GetUsedGoalsCount(CollectGoal goal) const;

private:
    std::array<int, static_cast<std::size_t>(BoardUsedGoal::ArrayCount)> mUsedGoalsOnGrid{};
};

}  // namespace kw
