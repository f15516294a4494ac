#pragma once

#include <array>
#include <memory>
#include <span>

#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "playscene/hud/GoalHelper.h"

namespace kw {

class GoalUi;
class Level;
class Sprite;

// The goals at the top of the play screen.
class GoalBoardPanel : public Component {
    KW_TYPE(GoalBoardPanel, Component);

public:
    // Shows what is left of the level's first four goals.
    void ResetGoalsPanel(const Level& level);

    // The widget that counts items of this goal, or null.
    GoalUi* GetGoalUi(CollectGoal goal) const;
    // The slot, 0 to 3, of the widget that shows exactly this goal; 0 when there is none.
    int FindGoalIndex(CollectGoal goal) const;
    // Counts one arrival; the last of all starts the win. Nothing without a widget.
    void OnGoalCollected(GoalUi* goalUi);

    // Lift the panel above a tutorial's shade, and put it back.
    void ArrangeToGoalOrders();
    void HandleGoalToBack();

    // The parent of the widgets, which is moved to centre those in use.
    Ref<SceneObject> PositionFixer;

protected:
    void OnCreate() override;

private:
    std::span<const Ref<GoalUi>> GoalsInUse() const { return std::span(mGoals).first(mCurrentGoalCount); }
    void ClearGoals();
    void SetSortingLayers(SortingLayer ofPanel, SortingLayer ofIcons);

    std::array<Ref<GoalUi>, GoalHelper::kMostGoalsShown> mGoals;
    std::shared_ptr<Sprite> GoalFailed;
    std::shared_ptr<Sprite> GoalCompleted;
    // In a dialog at the end of a level, marks stand in place of the counts.
    bool mIsLevelEndPopupFlag = false;
    std::size_t mCurrentGoalCount = 0;
};

}  // namespace kw
