#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "board/goals/CollectGoal.h"

namespace kw {

class Level;
class Sprite;

namespace GoalHelper {

inline constexpr std::size_t kMostGoalsShown = 4;

enum class PowerUpGoals { Shown, LeftOut };

// Null for a goal without an icon.
std::shared_ptr<Sprite> GetGoalSprite(CollectGoal goal);

// The goals that there is room for, from left to right: covers, other items, power-ups, cubes.
std::vector<CollectGoal> GetShownGoals(const Level& level, PowerUpGoals powerUps);

}  // namespace GoalHelper

}  // namespace kw
