/*
 * Plays the mailbox's reaction when a letter is handed out. StartCollect opens the box at once and
 * schedules a coroutine, which asks CollectManager for a letter and sends it off towards the goal
 * widget. For drawing, the base class sorts first, and the parts then get their own orders from a
 * table.
 */
#include "items/multicell/Jar2InboxItem.h"

#include "board/managers/CollectManager.h"
#include "engine/animation/Animator.h"
#include "items/ItemParts.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalUi.h"

namespace kw {
namespace {

constexpr int kThrowSound = 617;
constexpr float kSecondsUntilThrow = 0.12f;

constexpr PartOrder kParts[] = {{"jar-inbox", 4},       {"jar-side", 8},      {"jar-door-open", 10},
                                {"jar-door-close", 10}, {"jar-handle-b", 10}, {"jar-handle-b/handle", 12}};

}  // namespace

KW_DEFINE_TYPE(Jar2InboxItem) {}

void Jar2InboxItem::StartCollect(GoalUi* collectGoalUi) {
    StopFallAnimation();
    PlaySound(kThrowSound);
    CurrentAnimator->Play("JarInboxOpenAnimation", 0.f);
    Work().Start(CoPlayCollectAnimation(collectGoalUi), kSecondsUntilThrow);
}

Routine Jar2InboxItem::CoPlayCollectAnimation(Ref<GoalUi> collectGoalUi) {
    // Both can change during the 0.12 s wait: the widget may go, or the box may be recycled.
    if (!collectGoalUi || mIsReCycled) co_return;
    CollectItemUi* letter = CollectManager::GetCollectItem(collectGoalUi->mCollectGoal, *mCurrentCell);
    if (letter) letter->PlayStartAnimation(collectGoalUi.Get());
}

void Jar2InboxItem::ArrangeSortingOrders(Sorting sorting) {
    JarItem::ArrangeSortingOrders(sorting);
    SortParts(CurrentAnimator->Owner(), kParts, sorting);
}

}  // namespace kw
