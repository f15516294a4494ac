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

// Whether the reader reads the key, or knows it and leaves it out.
bool IsMapKey(std::string_view key);
// The key that the reader knows and that differs from `key` only in case, if there is one.
std::optional<std::string_view> MapKeyIgnoringCase(std::string_view key);

}  // namespace kw
