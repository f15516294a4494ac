#pragma once

#include <memory>

#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"

namespace kw {

class Level;
class Sprite;

// The row of goals in a dialog. `PositionFixer` holds "Goal1" to "Goal4": sprite renderers, each with a label "TEXT"
// and a sprite renderer "Check".
class GoalBoardBanner : public Component {
    KW_TYPE(GoalBoardBanner, Component);

public:
    // Shows the targets of a level's file or, with `goalCollected`, which goals of the running level were reached.
    void Prepare(int levelNo, bool goalCollected);

protected:
    void OnCreate() override;

private:
    void ClearGoals();
    void ShowGoal(SceneObject& slot, const Level& level, CollectGoal goal, bool goalCollected);

    Ref<SceneObject> PositionFixer;
    std::shared_ptr<Sprite> CompletedImage;
    std::shared_ptr<Sprite> CompletedFailed;
    // A dialog may be filled before it is first shown.
    bool mIsPrepared = false;
};

}  // namespace kw
