#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "board/goals/CollectGoal.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

class BlockSpace;
class Board;
class CollectItemUi;
class LevelManager;
class Sprite;

// Makes the icons that fly from the board to the goals panel. The icons of one frame and one widget form a batch,
// which lifts off column by column.
class CollectManager : public Component {
    KW_TYPE(CollectManager, Component);

public:
    static void CreateInstance(LevelManager& manager);

    // An icon that waits for its PlayStartAnimation, or null when none can be made.
    static CollectItemUi* GetCollectItem(CollectGoal goalType, BlockSpace& currentCell);
    // The same with one of the camera jar's photos, at a world position.
    static CollectItemUi* GetJarCollectItem(CollectGoal goalType, BlockSpace& currentCell, Vec3 position);

    // The listeners of the board's two goal events.
    static void CollectGoalInstantly(CollectGoal goal);
    static void OnIncreaseCollectGoalEvents(Board& board, CollectGoal goal);

protected:
    void LateUpdate() override;

private:
    static constexpr int kGoalWidgets = 4;

    static CollectItemUi* Spawn(std::string_view file, CollectGoal goalType, std::shared_ptr<Sprite> sprite,
                                BlockSpace& cell, Vec3 position);

    static inline Ref<CollectManager> mInstance;

    // This frame's icons, by the slot of their widget.
    std::array<std::vector<Ref<CollectItemUi>>, kGoalWidgets> mCollectsDic;
};

}  // namespace kw
