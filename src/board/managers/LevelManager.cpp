/*
 * Carries a level from its start to its retirement and watches for an idle player in between.
 * CreateLevel retires the old level, stores the new one and spawns its view; a coroutine then
 * subscribes to the board's events, fills the grid and, a frame later, tells the play screen to
 * begin. The static entry points work through the one mInstance and share the last touch time,
 * which the idle check compares with the clock. CreateInstance has to run first, since without an
 * instance there is no level to act on.
 */
#include "board/managers/LevelManager.h"

#include <utility>
#include <vector>

#include "board/blocks/SharedSpriteLibrary.h"
#include "board/level/Level.h"
#include "board/managers/CarryInItems.h"
#include "board/managers/CollectManager.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/HintManager.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineTool.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/tutorial/TutorialBase.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/BoardProgressCtrl.h"
#include "playscene/hud/MoveIncreasedAnimation.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/views/BoardUi.h"
#include "playscene/win/WonGameAnimation.h"
#include "resources/GameDefine.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

constexpr int kFramesPerCheck = 20;
constexpr double kSuggestionRepeatSeconds = 1;

// A time of the run's clock, which the next run starts again.
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(LevelManager::mLastestUserTouchDateTime);

}  // namespace

KW_DEFINE_TYPE(LevelManager) {}

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// A second call changes nothing. mInstance is set before the three managers are made, because each
// is given a reference to it.
void LevelManager::CreateInstance() {
    if (mInstance) return;
    mInstance = SceneObject::Create("LevelManager").AddComponent<LevelManager>();
    FallDownManager::CreateInstance(*mInstance);
    HintManager::CreateInstance(*mInstance);
    CollectManager::CreateInstance(*mInstance);
    mLastestUserTouchDateTime = Time::Now();
}

Board* LevelManager::CurrentBoard() {
    return mInstance && mInstance->mCurrentLevel ? &mInstance->mCurrentLevel->CurrentBoard : nullptr;
}

void LevelManager::CreateLevel(SceneObject& boardUiParent, std::shared_ptr<Level> level) {
    if (!mInstance) return;
    // The old level is retired while mCurrentLevel still points to it; after the move below it
    // could no longer be reached from here.
    mInstance->RetireCurrentLevel();
    mInstance->mCurrentLevel = std::move(level);
    mSpecialItemCounter = 0;
    // Without this the idle time gathered before the level would count, and a suggestion could
    // come almost at once.
    mLastestUserTouchDateTime = Time::Now();
    mInstance->InitBoardUiObject(boardUiParent);
}

BoardUi* LevelManager::RemoveCurrentBoardUi() {
    RetireCurrentLevel();
    // The stored reference is emptied as the view is handed over, so a second call does not hand
    // over the same view.
    return std::exchange(mCurrentBoardUi, nullptr).Get();
}

void LevelManager::PopulateSelectedPreLevelItems(std::span<const SpecialItemType> selectedPaidItems) {
    Board* board = CurrentBoard();
    if (!board) return;
    TutorialBase* tutorial = DialogueManager::mCurrentTutorial.get();
    const std::vector<BlockSpace*> reserved = tutorial ? tutorial->ReserveCells() : std::vector<BlockSpace*>();
    // The creation effect would show through a tutorial's shade.
    CarryInItems::CreateSelectedSpecialItems(*board, selectedPaidItems, reserved, tutorial == nullptr);
}

bool LevelManager::ShouldPass() {
    // Frames 0, 20 and 40 pass, so an idle limit that runs out in frame 21 is noticed 19 frames
    // later.
    return Time::Frame() % kFramesPerCheck == 0;
}

bool LevelManager::CanBeTutorialUsedTouch() {
    const Board* board = CurrentBoard();
    return board && board->mTapIsUserInteractionEnabled() && !FallDownManager::AreThereMechanicAnimations();
}

void LevelManager::CheckIfSuggestMoveStateFalse() {
    if (!mInstance) return;
    mInstance->SuggestMoveBlocksController.mIsSuggestMoveState = false;
    mLastestUserTouchDateTime = Time::Now();
}

void LevelManager::OnCreate() {
    SharedSpriteLibrary::InitBlockUiColorSprite();
    // InitBoardUiObject and the won event use this without a null check, so it has to exist before
    // the first level is created.
    WonGameAnimationController = std::make_unique<WonGameAnimation>(*this);
}

void LevelManager::Update() {
    // The play screen was destroyed with the board still on it.
    if (mCurrentBoardUi.IsExpired()) RemoveCurrentBoardUi();
    if (ShouldPass()) CheckIfStartHintAnimation();
}

void LevelManager::OnDestroy() {
    RetireCurrentLevel();
}

// Can run more than once for a level: it leaves mCurrentLevel set, so RemoveCurrentBoardUi
// followed by CreateLevel retires the same board twice.
void LevelManager::RetireCurrentLevel() {
    if (!mCurrentLevel) return;
    mCurrentLevel->CurrentBoard.Retire();
    // A script may be doing this from inside the board's own code, so the level has to last out the frame.
    CallLater(0, [level = mCurrentLevel] {});
}

void LevelManager::InitBoardUiObject(SceneObject& boardUiParent) {
    mCurrentLevel->CurrentBoard.CurrentLevelManager = this;
    if (mCurrentZumiController) {
        mCurrentZumiController->ResetIfLevelLoaded();
        mCurrentZumiController->ResetToIdle();
    }
    WonGameAnimationController->ResetIfLevelLoaded();

    mCurrentBoardUi = PrefabPoolExtensions::Spawn<BoardUi>(&boardUiParent, "Game/BoardUiPrefab");
    mCurrentBoardUi->Owner().SetName("BoardUiParent");
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoGenerateBoardUi", CoGenerateBoardUi(mCurrentLevel));
}

void LevelManager::RegisterEvents(Board& board) {
    board.OnSuggestMoveBlocks.Subscribe(
        this, [this](BlockSpaceGrid::Cells cells) { SuggestMoveBlocksController.OnSuggestMoveBlocks(cells); });
    // mStarsBoard is looked at on each raise, so the play screen may set it after the
    // subscription.
    board.OnRaiseScoreEvents.Subscribe(this, [this](int) {
        if (mStarsBoard) mStarsBoard->OnRaiseScore();
    });
    // Capturing the board by reference holds because the handler is stored in an event of that
    // same board.
    board.OnMoveIncreasedEvents.Subscribe([&board](int, int) { MoveIncreasedAnimation::OnMoveIncreased(board); });
    board.OnIncreaseCollectGoalEvents.Subscribe(
        [&board](CollectGoal goal) { CollectManager::OnIncreaseCollectGoalEvents(board, goal); });
    board.OnCollectGoalInstantly.Subscribe(CollectManager::CollectGoalInstantly);
    board.OnWonStarted.Subscribe(this, [this] { WonGameAnimationController->OnGameWonStarted(); });
}

// The level is taken by value, so the coroutine keeps its own share across the frame it waits,
// even if another level replaces mCurrentLevel meanwhile. The subscriptions come before the grid
// is built, so an event raised during the building already has its handlers.
Routine LevelManager::CoGenerateBoardUi(std::shared_ptr<Level> level) {
    RegisterEvents(level->CurrentBoard);
    mCurrentBoardUi->InitBlockSpaceUiGrid(*level);
    FallDownManager::ResetIfLevelLoaded();
    HintManager::ResetIfLevelLoaded();

    co_yield kNextFrame;
    // The level may have been retired during the wait, for instance by another CreateLevel; the
    // play screen is then not told to open it.
    if (BoardUiPuzzle::main && !level->CurrentBoard.IsRetired()) BoardUiPuzzle::main->OnGameStartTutorial();
}

void LevelManager::CheckIfStartHintAnimation() {
    if (!BoardUiPuzzle::main || !mCurrentLevel) return;
    const bool isShowing = SuggestMoveBlocksController.mIsSuggestMoveState;
    // The first suggestion waits for SuggestTimeSpin. While one is showing, the next follows after
    // more than 1 second, in the first frame that ShouldPass lets through.
    const double limit = isShowing ? kSuggestionRepeatSeconds : GameDefine::SuggestTimeSpin;
    if (Time::Now() - mLastestUserTouchDateTime <= limit) return;
    // Restarting the clock makes the next request wait a full limit again instead of coming at the
    // next check.
    mLastestUserTouchDateTime = Time::Now();
    mCurrentLevel->CurrentBoard.SuggestTap();
}

}  // namespace kw
