/*
 * Takes a pooled icon from a board cell to a goal's widget. Prepare ties it to the cell and its
 * board, InsertDelays may then place it in a batch, and PlayStartAnimation runs Fly as work of the
 * board. DownAnimationEnded starts the rise from the points and the duration stored in the icon's
 * fields. At the end the icon is recycled and the goals board counts it.
 */
#include "playscene/hud/CollectItemUi.h"

#include <utility>

#include "board/Board.h"
#include "board/blocks/Sorting.h"
#include "board/goals/SolidColorCollectStrategy.h"
#include "engine/render/SpriteRenderer.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/CollectItem.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/motion/AutoMotionExtensions.h"
#include "playscene/views/BoardFooter.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

constexpr int kRiseCurve = 100006;
constexpr Sorting kWaiting = DefinedSorting::BlockShape + 500;
constexpr Sorting kDropping = kWaiting + -50;

float IconScale(CollectGoal goal) {
    switch (goal) {
        case CollectGoal::JarPhoto: return 0.8f;
        case CollectGoal::ToyGoal5: return 1.6f;
        default: return 1;
    }
}

}  // namespace

KW_DEFINE_TYPE(CollectItemUi) {
    type.Field("CollectSpriteRenderer", &CollectItemUi::CollectSpriteRenderer);
    type.Field("ParentGO", &CollectItemUi::ParentGO);
}

void CollectItemUi::Prepare(CollectGoal goal, std::shared_ptr<Sprite> sprite, BlockSpace& cell) {
    mGoalType = goal;
    mReferencedCell = cell;
    mXDelay = mYDelay = 0;
    mStatsAnimation = cell.CurrentBoard().IncreaseStatsAnimation();
    // GreenRecycleToPool ends this subscription, so an icon back in the pool no longer reacts to a
    // board that it has left.
    cell.CurrentBoard().OnRetired.Subscribe(this, [this] { GreenRecycleToPool(); });

    ParentGO->ResetLocalPlacement();
    CollectSpriteRenderer->Owner().SetLocalScale(Vec3(BoardFooter::zoomTree * IconScale(goal)));
    CollectSpriteRenderer->SetSprite(std::move(sprite));
    kWaiting.ApplyTo(*CollectSpriteRenderer);
}

void CollectItemUi::InsertDelays(const CollectItem& batch) {
    // With a start column of 2, an icon in column 5 and row 3 whose column has its lowest icon in
    // row 1 gets the delays 3 and 2.
    mXDelay = std::abs(mReferencedCell->X - batch.StartX());
    mYDelay = mReferencedCell->Y - batch.MinYForX(mReferencedCell->X);
    (kDropping + mYDelay).ApplyTo(*CollectSpriteRenderer);
}

void CollectItemUi::PlayStartAnimation(GoalUi* target) {
    if (!target) return GreenRecycleToPool();
    mReferencedCell->CurrentBoard().Work().Start(Fly(target));
}

// Turns the drawing order of a column round: in the drop a higher row adds to the sorting value,
// in the rise it takes away from it.
void CollectItemUi::DownAnimationEnded() {
    (DefinedSorting::Collecting + -mYDelay).ApplyTo(*CollectSpriteRenderer);
    const MBDataCurveList* row = MBDataCurveList::Find(kRiseCurve);
    StartRoutine(AutoMotionExtensions::CurveToGlobal(Owner(), mMiddlePoint, mTargetPosition, mCurveDuration,
                                                     row ? row->GetCurve() : Curve()));
}

Routine CollectItemUi::Fly(Ref<GoalUi> target) {
    co_yield SolidColorCollectStrategy::CollectEnumerator(target, this);
    // Recycling releases the stats animation before the count, which may start the win.
    GreenRecycleToPool();
    if (BoardUiPuzzle::main && BoardUiPuzzle::main->mGoalsBoard) {
        BoardUiPuzzle::main->mGoalsBoard->OnGoalCollected(target.Get());
    }
}

void CollectItemUi::GreenRecycleToPool() {
    // The board is reached through the cell, so this has to come before the reference is cleared.
    mReferencedCell->CurrentBoard().OnRetired.Unsubscribe(this);
    mReferencedCell = nullptr;
    mStatsAnimation.Release();
    CollectSpriteRenderer->SetSprite(nullptr);
    PrefabPoolExtensions::GreenRecycle(Owner());
}

}  // namespace kw
