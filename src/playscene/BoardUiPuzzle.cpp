/*
 * Builds, fills and clears the play screen around a board. OnCreate looks up the widgets under the
 * linked scene objects, shares some with the level manager and publishes the screen as `main`,
 * through which static calls reach it. LoadLevel then replaces the board and resets the displays
 * from the new level. The mascot arrives a frame after the screen, so whichever of it and the
 * level comes second brings its move count up to date. Displays may be missing, and each is
 * checked before use.
 */
#include "playscene/BoardUiPuzzle.h"

#include <string>
#include <utility>

#include "board/BlockGlobal.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"
#include "meta/dialogue/DialogueManager.h"
#include "playscene/boosters/BoosterManager.h"
#include "playscene/effects/ShakeAnimation.h"
#include "playscene/hud/BoardProgressCtrl.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/input/BoardTouchController.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "playscene/views/CrossBoardUi.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

constexpr int kDialogueSound = 538;
constexpr int kReadyArgument = 600;

// The finger waits at the bottom of the screen, and travels at a steady speed.
constexpr Vec2 kFingerHome{0, -1};
// A distance of 2 units takes 1.28 seconds.
constexpr float kFingerSecondsPerUnit = 0.64f;
constexpr float kFingerPressedScale = 0.8f;
constexpr float kFingerPressSeconds = 0.5f;
constexpr float kFingerLiftSeconds = 0.32f;

// Nothing reads this constant; it exists for the call that initialises it.
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(BoardUiPuzzle::HandClickedTutorUsed);

}  // namespace

KW_DEFINE_TYPE(BoardUiPuzzle) {
    type.Field("CrossControl", &BoardUiPuzzle::CrossControl);
    type.Field("MovesControl", &BoardUiPuzzle::MovesControl);
    type.Field("GoalsControl", &BoardUiPuzzle::GoalsControl);
    type.Field("StarsControl", &BoardUiPuzzle::StarsControl);
    type.Field("ZumiSpineControl", &BoardUiPuzzle::ZumiSpineControl);
    type.Field("BoosterControl", &BoardUiPuzzle::BoosterControl);
    type.Field("FingerControl", &BoardUiPuzzle::FingerControl);
    type.Field("RibbonControl", &BoardUiPuzzle::RibbonControl);
}

// Defined here, where BoardTouchController is a complete type, which the unique_ptr holding it
// needs for deletion.
BoardUiPuzzle::BoardUiPuzzle() = default;
BoardUiPuzzle::~BoardUiPuzzle() = default;

bool BoardUiPuzzle::LoadLevel(int levelNo) {
    DialogueManager::mCurrentTutorial.reset();
    const std::shared_ptr<Level> level = BlockGlobal::LoadLevel(levelNo);
    // Leaves before ClearBoard, so a level that can't be loaded doesn't take the present board off
    // the screen.
    if (!level || !grid) return false;
    level->mLevelNo = levelNo;

    // Has to run before CreateLevel, because it removes whichever board the manager holds as
    // current.
    ClearBoard();
    const BlockSpaceGrid& cells = level->CurrentBoard.CurrentBlockSpaceGrid;
    BoardFooter::coordinate.width(cells.XLength());
    BoardFooter::coordinate.height(cells.YLength());
    // A shake still running from the old board would disturb the new layout.
    ShakeAnimation::Cancel(*CrossControl);
    grid->ArrangeBoardUiPosition(cells.XLength(), cells.YLength());
    LevelManager::CreateLevel(*CrossControl, level);

    if (mMovesGoalText) mMovesGoalText->SetText(GCOptimize::X_IntToString(level->MoveGoal));
    if (mGoalsBoard) mGoalsBoard->ResetGoalsPanel(*level);
    if (mStarsProgress) mStarsProgress->ResetScoreBar(*level);
    if (mCurrentZumiController) mCurrentZumiController->UpdateMovesLeft(level->CurrentBoard.GetMovesLeft());
    BrulUITools::SetActive(RibbonControl.Get(), false);
    return true;
}

// Can be called again without harm: once the manager has no board view left, it stops there.
void BoardUiPuzzle::ClearBoard() {
    LevelManager* manager = LevelManager::SelfInstance();
    if (!manager) return;
    DialogueManager::mCurrentTutorial.reset();
    BoardUi* view = manager->RemoveCurrentBoardUi();
    if (!view) return;
    // The cells are cleared while the view still holds them, and only then is the view recycled.
    view->ClearBoardUiSpaceGrid();
    view->GreenRecycleToDestroyer();
}

// A level with no dialogue rows reports ready at once; one with rows starts its tutorial instead.
// The script gets one of the two events, not both.
void BoardUiPuzzle::OnGameStartTutorial() {
    if (!MBDataDialogList::Find(BlockGlobal::CurrentLevelNo)) {
        return BrulUI2DParent::CallOnEvent("KITEWAVE_PUZZLE_READY", {kReadyArgument});
    }
    AudioSourceMgr::PlaySound(kDialogueSound);
    BrulUI2DParent::CallOnEvent("KITEWAVE_INIT_TUTORIAL");
}

void BoardUiPuzzle::DropMovesLeft(int movesLeft, int movesAllowed) {
    // With an allowance of 0 or less the counter keeps what LoadLevel wrote.
    if (movesAllowed <= 0 || !main) return;
    if (main->mMovesGoalText) main->mMovesGoalText->SetText(GCOptimize::X_IntToString(movesLeft));
    if (main->mCurrentZumiController) main->mCurrentZumiController->UpdateMovesLeft(movesLeft);
}

void BoardUiPuzzle::SwitchBooster(UserTouchState state) {
    if (mTouchCtrl) mTouchCtrl->mCurrentTouchState = state;
}

UserTouchState BoardUiPuzzle::CurrentTouchState() const {
    // Without a touch controller the state reads as Normal, and SwitchBooster changes nothing.
    return mTouchCtrl ? mTouchCtrl->mCurrentTouchState : UserTouchState::Normal;
}

Vec3 BoardUiPuzzle::ScreenToWorldPoint(Vec2 point) const {
    return mCam->ScreenToWorldPoint({point, 0});
}

// The flag is stored even without a screen. The finger is parked for both on and off, so a
// demonstration begins with it hidden at its home.
void BoardUiPuzzle::SetDemonstration(bool on) {
    HandClickedTutorUsed = on;
    if (main && main->FingerControl) main->ParkFinger(-1);
}

// Plays one tap: travel, press, lift. The finger starts from where it stands, its home or the
// previous target, and the routine ends only when the motion has.
Routine BoardUiPuzzle::CoHandMoveAndClickedAnimation(Vec3 target) {
    mFingerMotion.Kill();
    co_yield kNextFrame;

    SceneObject& finger = *FingerControl;
    finger.SetActive(true);
    // Only x and y count, so a difference in depth doesn't slow the finger down.
    const float travelSeconds = glm::distance(Vec2(finger.Position()), Vec2(target)) * kFingerSecondsPerUnit;
    mFingerMotion = Tweens::NewSequence(this)
                        .Append(Tweens::Move(finger, target, travelSeconds).SetEase(Ease::Linear))
                        .Append(Tweens::Scale(finger, kFingerPressedScale, kFingerPressSeconds).SetEase(Ease::Linear))
                        .Append(Tweens::Scale(finger, 1, kFingerLiftSeconds).SetEase(Ease::OutSine));
    co_yield mFingerMotion;
}

void BoardUiPuzzle::OnCreate() {
    main = this;
    mTouchCtrl = std::make_unique<BoardTouchController>(*this);
    mCam = BrulUI2DParent::GetCamera();
    // Keeps the depth that the scene gave the finger.
    if (FingerControl) ParkFinger(FingerControl->Position().z);
    BrulUITools::SetActive(RibbonControl.Get(), false);

    grid = GCOptimize::X_GetComponent<CrossBoardUi>(CrossControl.Get());
    mMovesGoalText = BrulUIPrefs::FindCall<Label>(MovesControl.Get(), "COUNT");
    mGoalsBoard = GCOptimize::X_GetComponent<GoalBoardPanel>(GoalsControl.Get());
    mStarsProgress = GCOptimize::X_GetComponent<BoardProgressCtrl>(StarsControl.Get());
    mBoosterManagerUi = GCOptimize::X_GetComponent<BoosterManager>(BoosterControl.Get());
    // Hands the manager the same displays, so that both work on one goal panel and one star bar.
    if (LevelManager* manager = LevelManager::SelfInstance()) {
        manager->mGoalsBoard = mGoalsBoard;
        manager->mStarsBoard = mStarsProgress;
    }
    if (ZumiSpineControl) TaskCoroutine{SpawnMascot()};
}

// The links of the level manager and `main` expire by themselves, which spares those of a screen made since.
void BoardUiPuzzle::OnDestroy() {
    // The touch controller was built with a reference to this screen, so it must not outlive it.
    mTouchCtrl.reset();
}

Routine BoardUiPuzzle::SpawnMascot() {
    // A level may load during this frame, when LoadLevel finds no mascot to update; the lines
    // below make up for that.
    co_yield kNextFrame;
    mCurrentZumiController =
        PrefabPoolExtensions::Spawn<ZumiAnimatorController>(ZumiSpineControl.Get(), "addons/cookies/ZumiSpine");
    LevelManager* manager = LevelManager::SelfInstance();
    // The mascot stays on the screen even without a manager, but is then not linked to one.
    if (!mCurrentZumiController || !manager) co_return;

    manager->mCurrentZumiController = mCurrentZumiController;
    mCurrentZumiController->ResetIfLevelLoaded();
    if (manager->mCurrentLevel) mCurrentZumiController->UpdateMovesLeft(manager->mCurrentLevel->MoveGoal);
}

// Needs FingerControl to be set; both callers check it first.
void BoardUiPuzzle::ParkFinger(float z) {
    FingerControl->SetActive(false);
    FingerControl->SetPosition({kFingerHome, z});
}

}  // namespace kw
