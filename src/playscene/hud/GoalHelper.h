#pragma once

#include <memory>

#include "board/goals/CollectGoal.h"

namespace kw {

class Sprite;

namespace GoalHelper {

// Null for a goal without an icon.
std::shared_ptr<Sprite> GetGoalSprite(CollectGoal goal);

}  // namespace GoalHelper

}  // namespace kw
