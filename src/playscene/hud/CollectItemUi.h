#pragma once

#include <memory>

#include "board/BlockSpace.h"
#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"

namespace kw {

class CollectItem;
class GoalUi;
class Sprite;
class SpriteRenderer;

// An icon that flies from a cell to a goal's widget and is counted there. If its board is retired first, it only goes
// back to its pool.
class CollectItemUi : public Component {
    KW_TYPE(CollectItemUi, Component);

public:
    // From here until its arrival the icon holds a stats animation of the cell's board.
    void Prepare(CollectGoal goal, std::shared_ptr<Sprite> sprite, BlockSpace& cell);
    // Takes its place in the batch. Without one, both delays are 0.
    void InsertDelays(const CollectItem& batch);
    // Without a target, the icon goes straight back to its pool.
    void PlayStartAnimation(GoalUi* target);
    // The drop is over: the icon rises to the widget.
    void DownAnimationEnded();

    CollectGoal mGoalType = CollectGoal::None;
    CellRef mReferencedCell;
    // Columns from the end of the batch that starts first, and rows above the lowest icon of its column.
    int mXDelay = 0;
    int mYDelay = 0;

    // The rise, as the flight has planned it.
    Vec3 mMiddlePoint;
    Vec3 mTargetPosition;
    float mCurveDuration = 0;

private:
    Routine Fly(Ref<GoalUi> target);
    void GreenRecycleToPool();

    Ref<SpriteRenderer> CollectSpriteRenderer;
    Ref<SceneObject> ParentGO;
    BusyHold mStatsAnimation;
};

}  // namespace kw
