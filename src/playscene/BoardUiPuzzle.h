#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "playscene/input/UserTouchState.h"

struct lua_State;

namespace kw {

class BoardProgressCtrl;
class BoardTouchController;
class BoosterManager;
class Camera;
class CrossBoardUi;
class GoalBoardPanel;
class Label;
class ZumiAnimatorController;

// The root of the play screen: it wires the board area, the top bar and the touches to the level manager, and loads
// levels into them. Its fields are the eight controls.
class BoardUiPuzzle : public Component {
    KW_TYPE(BoardUiPuzzle, Component);

public:
    BoardUiPuzzle();
    ~BoardUiPuzzle() override;

    static constexpr std::string_view libName = "BlockPuzzle";
    static void Register(lua_State* L);

    // Replaces the board on the screen, and tells whether it did. A level that cannot be read only unlinks the
    // tutorial.
    bool LoadLevel(int levelNo);
    // Retires the current board and takes its view off the screen.
    static void ClearBoard();
    // Tells the scripts that the level's view is built.
    void OnGameStartTutorial();

    // Shows the moves left on the counter and to the mascot, unless the level has no limit.
    static void DropMovesLeft(int movesLeft, int movesAllowed);

    void SwitchBooster(UserTouchState state);
    UserTouchState CurrentTouchState() const;
    Vec3 ScreenToWorldPoint(Vec2 point) const;

    // In demonstration mode a finger shows each tap before it is played.
    static void SetDemonstration(bool on);
    // Moves the finger to a world position and presses.
    Routine CoHandMoveAndClickedAnimation(Vec3 target);

    static inline Ref<BoardUiPuzzle> main;
    static inline bool HandClickedTutorUsed = false;

    // The container of the board view, which shakes move.
    Ref<SceneObject> CrossControl;
    Ref<SceneObject> MovesControl;
    Ref<SceneObject> GoalsControl;
    Ref<SceneObject> StarsControl;
    Ref<SceneObject> ZumiSpineControl;
    Ref<SceneObject> BoosterControl;
    Ref<SceneObject> FingerControl;
    Ref<SceneObject> RibbonControl;

    // What the controls carry; empty for a control that the screen lacks.
    Ref<CrossBoardUi> grid;
    Ref<Label> mMovesGoalText;
    Ref<GoalBoardPanel> mGoalsBoard;
    Ref<BoardProgressCtrl> mStarsProgress;
    Ref<BoosterManager> mBoosterManagerUi;
    // Spawned two frames after the screen.
    Ref<ZumiAnimatorController> mCurrentZumiController;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine SpawnMascot();
    void ParkFinger(float z);

    Ref<Camera> mCam;
    std::unique_ptr<BoardTouchController> mTouchCtrl;
    Tween mFingerMotion;
};

}  // namespace kw
