/*
 * Tallies collected items in slots, so goals that share a slot also share its count.
 */
#include "board/goals/BoardItemsCounter.h"

#include <numeric>

namespace kw {
namespace {

std::size_t SlotOf(CollectGoal goal) {
    return static_cast<std::size_t>(CollectGoalExtension::AsBoardUsedGoal(goal));
}

}  // namespace

void BoardItemsCounter::IncreaseGoalCount(CollectGoal goal) {
    ++mUsedGoalsOnGrid[SlotOf(goal)];
}

int BoardItemsCounter::GetUsedGoalsCount(CollectGoal goal) const {
    if (goal != CollectGoal::ColoredBalloon) return mUsedGoalsOnGrid[SlotOf(goal)];
    // Works because the balloon slots are consecutive from YellowBalloonBlock; the slot of
    // ColoredBalloon itself is not added.
    const int* balloons = &mUsedGoalsOnGrid[SlotOf(CollectGoal::YellowBalloon)];
    return std::accumulate(balloons, balloons + kMatchColorCount, 0);
}

}  // namespace kw
