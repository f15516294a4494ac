/*
 * Makes the flying goal icons and spaces out their start. Spawn files each new icon under the slot
 * of its goal's widget; LateUpdate then drops the icons that are gone or inactive, hands the rest
 * of a slot to a CollectItem as one batch and leaves the slot empty for the next frame.
 * CreateInstance must have run before an icon can be made, as the slots belong to the instance.
 */
#include "board/managers/CollectManager.h"

#include <utility>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Random.h"
#include "playscene/hud/CollectItem.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/hud/GoalHelper.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/views/BoardUi.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

constexpr std::array JarCollectUriDic{"particles-jar-r-photo-1", "particles-jar-r-photo-2", "particles-jar-r-photo-3"};
constexpr float kGoalIncreaseDelay = 0.1f;

// Null without a level manager or a panel, so callers have to test the result.
GoalBoardPanel* GoalsPanel() {
    const LevelManager* manager = LevelManager::SelfInstance();
    return manager ? manager->mGoalsBoard.Get() : nullptr;
}

Routine IncreaseCollectGoalEnumerator(Ref<GoalUi> goalUi) {
    co_yield Seconds(kGoalIncreaseDelay);
    // The widget may have gone during the wait, so it is tested only now.
    if (goalUi) goalUi->GoalIncreased();
}

// The list must hold at least one icon and no dead ones, as LateUpdate ensures. The icons share a
// slot, so the goal of the first finds the widget for all of them. Without a widget no delays are
// inserted.
void Stagger(const std::vector<Ref<CollectItemUi>>& icons) {
    const GoalBoardPanel* panel = GoalsPanel();
    const GoalUi* widget = panel ? panel->GetGoalUi(icons.front()->mGoalType) : nullptr;
    if (!widget) return;
    const CollectItem batch(icons, widget->Owner().Position());
    for (const Ref<CollectItemUi>& icon : icons) icon->InsertDelays(batch);
}

}  // namespace

KW_DEFINE_TYPE(CollectManager) {}

void CollectManager::CreateInstance(LevelManager& manager) {
    if (!mInstance) mInstance = SceneObject::Create("CollectManager", &manager.Owner()).AddComponent<CollectManager>();
}

CollectItemUi* CollectManager::GetCollectItem(CollectGoal goalType, BlockSpace& currentCell) {
    return Spawn("Game/GenericCollectItem", goalType, GoalHelper::GetGoalSprite(goalType), currentCell,
                 currentCell.mFrozenPosition);
}

CollectItemUi* CollectManager::GetJarCollectItem(CollectGoal goalType, BlockSpace& currentCell, Vec3 position) {
    const char* photo = JarCollectUriDic[Random::Global().Range(0, static_cast<int>(JarCollectUriDic.size()))];
    return Spawn("Game/PhotoCollectItem", goalType, AssetPoolSprite::GetSprite("JarSnapshot", photo), currentCell,
                 position);
}

void CollectManager::CollectGoalInstantly(CollectGoal goal) {
    if (GoalBoardPanel* panel = GoalsPanel()) panel->OnGoalCollected(panel->GetGoalUi(goal));
}

void CollectManager::OnIncreaseCollectGoalEvents(Board& board, CollectGoal goal) {
    // The widget's increase follows kGoalIncreaseDelay later, in a routine of the board's; a goal
    // without a widget starts none.
    if (GoalUi* widget = board.GetGoalUi(goal)) board.Work().Start(IncreaseCollectGoalEnumerator(widget));
}

// A flight's first step comes in the next frame, and finds its delays in place.
void CollectManager::LateUpdate() {
    for (std::vector<Ref<CollectItemUi>>& icons : mCollectsDic) {
        std::erase_if(icons, [](const Ref<CollectItemUi>& icon) { return !icon || !icon->Owner().IsActive(); });
        // The exchange empties the slot before the batch is worked on, so no icon is given its
        // delays a second time in the next frame.
        if (!icons.empty()) Stagger(std::exchange(icons, {}));
    }
}

CollectItemUi* CollectManager::Spawn(std::string_view file, CollectGoal goalType, std::shared_ptr<Sprite> sprite,
                                     BlockSpace& cell, Vec3 position) {
    const BoardUi* view = cell.CurrentBoard().GetBoardUi();
    // An icon needs the instance for its slot and the board's centre as its parent; callers get
    // null if either is missing.
    if (!mInstance || !view || !view->mBoardCenter) return nullptr;
    auto* icon = PrefabPoolExtensions::Spawn<CollectItemUi>(view->mBoardCenter.Get(), file);
    if (!icon) return nullptr;

    icon->Owner().SetPosition(position);
    icon->Prepare(goalType, std::move(sprite), cell);
    const GoalBoardPanel* panel = GoalsPanel();
    // Without a panel the icon goes into slot 0, where Stagger finds no widget and leaves it
    // without delays. The index must lie below kGoalWidgets, since at() throws for any other.
    mInstance->mCollectsDic.at(panel ? panel->FindGoalIndex(goalType) : 0).emplace_back(icon);
    return icon;
}

}  // namespace kw
