#pragma once

#include <optional>
#include <string_view>

#include "board/goals/CollectGoal.h"
#include "board/level/TiledValue.h"

namespace kw {

class Level;

// Gives a level its move limit, goals and star scores from the "properties" of its file.
void ReadMapProperties(TiledValue properties, Level& level);

// Whether the key is one that the reader takes as a whole number, and the goal that it sets, if any.
bool IsWholeNumberKey(std::string_view key);
std::optional<CollectGoal> GoalOfKey(std::string_view key);

}  // namespace kw
