#pragma once

#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"

namespace kw {

// The widget of one goal: its icon, the count still to arrive and its done mark.
class GoalUi : public Component {
    KW_TYPE(GoalUi, Component);

public:
    // There is one more item to collect.
    void GoalIncreased();

    CollectGoal mCollectGoal = CollectGoal::None;
};

}  // namespace kw
