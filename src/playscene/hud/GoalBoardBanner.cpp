/*
 * Fills a dialog's row of goals, with the targets of a level loaded by its number or with the
 * results of the running level. Prepare picks the level, hides all slots, fills one for each shown
 * goal through ShowGoal and shifts the row to suit their number. OnCreate hides the slots only if
 * Prepare has not filled them before.
 */
#include "playscene/hud/GoalBoardBanner.h"

#include <array>

#include "board/BlockGlobal.h"
#include "board/goals/CollectGoalHelper.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"
#include "playscene/hud/GoalHelper.h"

namespace kw {
namespace {

constexpr std::array<const char*, GoalHelper::kMostGoalsShown> kSlots{"Goal1", "Goal2", "Goal3", "Goal4"};
// Where PositionFixer stands, by the number of goals.
constexpr std::array<float, GoalHelper::kMostGoalsShown + 1> kRowX{0, 156, 106, 52, 0};

std::shared_ptr<Level> RunningLevel() {
    const LevelManager* manager = LevelManager::SelfInstance();
    return manager ? manager->mCurrentLevel : nullptr;
}

}  // namespace

KW_DEFINE_TYPE(GoalBoardBanner) {
    type.Field("PositionFixer", &GoalBoardBanner::PositionFixer);
    type.Field("CompletedImage", &GoalBoardBanner::CompletedImage);
    type.Field("CompletedFailed", &GoalBoardBanner::CompletedFailed);
}

void GoalBoardBanner::Prepare(int levelNo, bool goalCollected) {
    const std::shared_ptr<Level> level = goalCollected ? RunningLevel() : BlockGlobal::LoadLevel(levelNo);
    // Without a level the banner stays unprepared, so a later OnCreate still hides the slots.
    if (!level) return;
    mIsPrepared = true;
    ClearGoals();

    // Power-ups are dropped before the list is cut to four, so they take no place from other
    // goals.
    const std::vector<CollectGoal> goals = GoalHelper::GetShownGoals(*level, GoalHelper::PowerUpGoals::LeftOut);
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (SceneObject* slot = PositionFixer->Find(kSlots[i])) ShowGoal(*slot, *level, goals[i], goalCollected);
    }
    // There are at most four goals, which keeps the index within the five positions; two goals put
    // the row at x = 106.
    PositionFixer->SetLocalPosition({kRowX[goals.size()], 0, 0});
}

void GoalBoardBanner::OnCreate() {
    if (!mIsPrepared) ClearGoals();
}

void GoalBoardBanner::ClearGoals() {
    for (const char* slot : kSlots) BrulUITools::SetActiveSelf(PositionFixer->Find(slot), false);
}

void GoalBoardBanner::ShowGoal(SceneObject& slot, const Level& level, CollectGoal goal, bool goalCollected) {
    slot.SetActive(true);
    if (auto* icon = slot.GetComponent<SpriteRenderer>()) icon->SetSprite(GoalHelper::GetGoalSprite(goal));
    // At the end of a level, an open goal tells how far it is from done, so that the player sees what more moves buy.
    const int left = CollectGoalHelper::GetLeftCountForGoal(level.CurrentBoard, goal);
    if (auto* number = BrulUIPrefs::FindCall<Label>(&slot, "TEXT")) {
        // For a target of 20 with 6 left, the label reads 20 before the level and 6 after it. A
        // reached goal has an empty label after the level, and its mark tells the result.
        const int shown = goalCollected ? left : level.GetGoalTarget(goal);
        number->SetText(shown > 0 || !goalCollected ? GCOptimize::X_IntToString(shown) : "");
    }
    if (auto* check = BrulUIPrefs::FindCall<SpriteRenderer>(&slot, "Check")) {
        check->SetSprite(left > 0 ? CompletedFailed : CompletedImage);
        check->SetEnabled(goalCollected);
    }
}

}  // namespace kw
