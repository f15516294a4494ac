#pragma once

#include "engine/core/Routine.h"

namespace kw {

class CollectItemUi;
class GoalUi;

namespace SolidColorCollectStrategy {

// The flight of an icon, for every kind of goal: a short drop, then the icon's own curve up to the widget while it
// grows. The routine ends a moment after the icon has arrived. Its tweens are the work of the icon's board.
Routine CollectEnumerator(Ref<GoalUi> goalUi, Ref<CollectItemUi> master);

}  // namespace SolidColorCollectStrategy
}  // namespace kw
