#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "board/BlockType.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "playscene/motion/SuggestMoveBlocksAnimation.h"

namespace kw {

class Board;
class BoardProgressCtrl;
class BoardUi;
class GoalBoardPanel;
class Level;
class WonGameAnimation;
class ZumiAnimatorController;

// Runs the level that is being played: builds its view, wires its board to the screen, owns gravity, the hints and
// the collect flights, and suggests a move to an idle player. There is one in a scene. Without it the static
// operations do nothing.
class LevelManager : public Component {
    KW_TYPE(LevelManager, Component);

public:
    LevelManager();
    ~LevelManager() override;

    static void CreateInstance();
    static LevelManager* SelfInstance() { return mInstance.Get(); }
    // The board of the last level started, which may be retired. Null before the first.
    static Board* CurrentBoard();

    // Retires the level before it and builds the new one's view under `boardUiParent`. One frame later the play
    // screen is told to open the level.
    static void CreateLevel(SceneObject& boardUiParent, std::shared_ptr<Level> level);
    // Retires the board and hands over its view, for the caller to clear and destroy. The level stays readable.
    BoardUi* RemoveCurrentBoardUi();

    // Places the power-ups that the player brought along.
    static void PopulateSelectedPreLevelItems(std::span<const SpecialItemType> selectedPaidItems);

    // 1, 2, 3 and so on within a level.
    static std::int64_t GenerateIdForSpeicalItem() { return ++mSpecialItemCounter; }
    // True in every twentieth frame.
    static bool ShouldPass();
    static bool CanBeTutorialUsedTouch();
    // Ends a showing suggestion and starts the wait for the next one over.
    static void CheckIfSuggestMoveStateFalse();

    // The game time from which the player counts as idle.
    static inline double mLastestUserTouchDateTime = 0;

    std::shared_ptr<Level> mCurrentLevel;
    Ref<BoardUi> mCurrentBoardUi;
    std::unique_ptr<WonGameAnimation> WonGameAnimationController;
    SuggestMoveBlocksAnimation SuggestMoveBlocksController;

    // The play screen sets these.
    Ref<GoalBoardPanel> mGoalsBoard;
    Ref<BoardProgressCtrl> mStarsBoard;
    Ref<ZumiAnimatorController> mCurrentZumiController;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RetireCurrentLevel();
    void InitBoardUiObject(SceneObject& boardUiParent);
    void RegisterEvents(Board& board);
    Routine CoGenerateBoardUi(std::shared_ptr<Level> level);
    void CheckIfStartHintAnimation();

    static inline Ref<LevelManager> mInstance;
    static inline std::int64_t mSpecialItemCounter = 0;
};

}  // namespace kw
