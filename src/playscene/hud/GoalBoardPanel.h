#pragma once

#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"

namespace kw {

class GoalUi;

// The goals at the top of the play screen.
class GoalBoardPanel : public Component {
    KW_TYPE(GoalBoardPanel, Component);

public:
    // The widget that counts items of this goal, or null.
    GoalUi* GetGoalUi(CollectGoal goal) const;
    // The slot, 0 to 3, of the widget that shows exactly this goal; 0 when there is none.
    int FindGoalIndex(CollectGoal goal) const;
    // Counts one arrival; the last of all starts the win. Nothing without a widget.
    void OnGoalCollected(GoalUi* goalUi);
};

}  // namespace kw
