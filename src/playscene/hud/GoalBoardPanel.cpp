/*
 * Runs the goal widgets of the play screen. ResetGoalsPanel hides them all, then fills them from
 * the left with a goal and the count still open. The first mCurrentGoalCount entries of mGoals are
 * those in use, and the lookups search no others. Each arrival goes through OnGoalCollected, which
 * lowers a widget's count and, when that runs out, makes the mascot cheer or starts the win.
 */
#include "playscene/hud/GoalBoardPanel.h"

#include <algorithm>

#include "board/blocks/Sorting.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "foundation/AudioSourceMgr.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/win/WonGameAnimation.h"

namespace kw {
namespace {

constexpr int kGoalDoneSound = 526;

// Where PositionFixer stands, by the number of widgets.
constexpr std::array<float, GoalHelper::kMostGoalsShown + 1> kRowX{0, 100, 64, 32, 0};
constexpr float kRowY = -86;

}  // namespace

KW_DEFINE_TYPE(GoalBoardPanel) {
    type.Field("PositionFixer", &GoalBoardPanel::PositionFixer);
    type.Field("mGoals", &GoalBoardPanel::mGoals);
    type.Field("GoalFailed", &GoalBoardPanel::GoalFailed);
    type.Field("GoalCompleted", &GoalBoardPanel::GoalCompleted);
    type.Field("mIsLevelEndPopupFlag", &GoalBoardPanel::mIsLevelEndPopupFlag);
}

void GoalBoardPanel::ResetGoalsPanel(const Level& level) {
    ClearGoals();
    for (const CollectGoal goal : GoalHelper::GetShownGoals(level, GoalHelper::PowerUpGoals::Shown)) {
        // GetShownGoals returns no more goals than mGoals has widgets, so the index stays in
        // range.
        GoalUi& widget = *mGoals[mCurrentGoalCount++];
        const int collected = level.CurrentBoard.CurrentBoardItemsCounter.GetUsedGoalsCount(goal);
        // The difference is taken in double, since two extreme ints could overflow; a target of 20
        // with 5 collected leaves 15.
        widget.ShowGoal(goal, Saturate<int>(static_cast<double>(level.GetGoalTarget(goal)) - collected));
        // Has to follow ShowGoal, which sets the count that ShowResult reads and would switch the
        // mark back.
        if (mIsLevelEndPopupFlag) widget.ShowResult(GoalFailed);
    }
    PositionFixer->SetLocalPosition({kRowX[mCurrentGoalCount], kRowY, 0});
}

GoalUi* GoalBoardPanel::GetGoalUi(CollectGoal goal) const {
    for (const Ref<GoalUi>& widget : GoalsInUse()) {
        const bool takesAnyBalloon = widget->mCollectGoal == CollectGoal::ColoredBalloon;
        // A ColoredBalloon widget takes each goal that GoalIsColoredBalloon accepts, while the
        // others need an exact match. The leftmost match wins.
        if (takesAnyBalloon ? CollectGoalExtension::GoalIsColoredBalloon(goal) : widget->mCollectGoal == goal) {
            return widget.Get();
        }
    }
    return nullptr;
}

int GoalBoardPanel::FindGoalIndex(CollectGoal goal) const {
    for (std::size_t slot = 0; slot < mCurrentGoalCount; ++slot) {
        if (mGoals[slot]->mCollectGoal == goal) return static_cast<int>(slot);
    }
    return 0;
}

void GoalBoardPanel::OnGoalCollected(GoalUi* goalUi) {
    Board* board = LevelManager::CurrentBoard();
    // Items beyond the count end here, so they do not repeat the sound or the win.
    if (!goalUi || goalUi->mCountLeft <= 0 || !board) return;
    goalUi->ItemCollected(1);
    if (goalUi->mCountLeft > 0) return;

    AudioSourceMgr::PlaySound(kGoalDoneSound);
    const LevelManager& manager = *LevelManager::SelfInstance();
    const Ref<ZumiAnimatorController> mascot = manager.mCurrentZumiController;
    if (!manager.WonGameAnimationController->AllGoalsDone()) {
        if (mascot) mascot->BeHappy();
        return;
    }
    if (mascot) mascot->DoWin();
    board->TriggerWonStarted();
}

void GoalBoardPanel::ArrangeToGoalOrders() {
    SetSortingLayers(SortingLayer::HighTutorial, DefinedSorting::GoalTutorial.LayerId);
}

void GoalBoardPanel::HandleGoalToBack() {
    SetSortingLayers(SortingLayer::Header, SortingLayer::VeryFront);
}

void GoalBoardPanel::OnCreate() {
    // A level may have been loaded while the screen was still hidden.
    if (mCurrentGoalCount == 0) ClearGoals();
}

void GoalBoardPanel::ClearGoals() {
    mCurrentGoalCount = 0;
    // Covers the widgets out of use too, or a level with fewer goals would leave old ones on
    // screen.
    for (const Ref<GoalUi>& widget : mGoals) widget->ResetGoalUi(GoalCompleted);
}

void GoalBoardPanel::SetSortingLayers(SortingLayer ofPanel, SortingLayer ofIcons) {
    if (Panel* panel = Owner().GetComponent<Panel>()) panel->SetSortingLayer(ofPanel);
    // Widgets out of use change layer as well, so they are on the right one when a later level
    // needs them.
    for (const Ref<GoalUi>& widget : mGoals) widget->SetSortingLayer(ofIcons);
}

}  // namespace kw
