#include "items/multicell/ToyItem.h"

#include <fmt/format.h>

#include "board/Board.h"
#include "board/blocks/BlockAnimationController.h"
#include "board/managers/LevelManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/UpdateOrder.h"

namespace kw {
namespace {

// A landing toy bulges over its neighbours.
constexpr int kLandingLift = 500;

}  // namespace

struct ToyItem::SquashStep {
    float yScale;
    float duration;
    float jump;
    Ease ease;
};

KW_DEFINE_TYPE(ToyItem) {
    type.UpdateOrder(UpdateOrder::kFloorPoll);
}

void ToyItem::ShowToy(int number) {
    ShowSprite(kItemAtlas, fmt::format("Blocks-Item-Toy-{}", number));
}

void ToyItem::AfterPoolInit() {
    MultiCellItem::AfterPoolInit();
    mInExplodeState = false;
    mBlockController->StartPuppetToyAnimation();
}

void ToyItem::OnBeforeRemove() {
    MultiCellItem::OnBeforeRemove();
    mRescueTask.Abort();
    mSquash.Kill();
}

void ToyItem::OnFallDownEnded() {
    static constexpr SquashStep kLanding[] = {
        {0.9f, 0.08f, -0.05f, Ease::OutQuad}, {1.03f, 0.08f, 0.03f, Ease::InOutQuad}, {1, 0.08f, 0, Ease::OutQuad}};

    (GetSorting() + kLandingLift).ApplyTo(*CurrentSpriteRenderer);
    Squash(kLanding).OnComplete(this, [this] { OnBlockSpaceChanged(); });
    mBlockController->StartPuppetToyAnimation();
}

bool ToyItem::AwaitsRescue() const {
    return !mInExplodeState && !mIsFalling && mCurrentCell && CanBeRescuedFrom(*mCurrentCell);
}

void ToyItem::Update() {
    if (!AwaitsRescue()) return;
    // After the last move even one quiet frame can lose the level. So then no frame is passed over, and the hold is
    // always taken here, ahead of the hints, rather than in the routine's first step.
    if (LevelManager::ShouldPass() && !GetBoard().IsUserOutOfMoves()) return;

    // From the left rather than in the order of updates, which depends on what the pool has handed out before.
    for (const BlockSpace* cell : mCurrentCell->CurrentGrid().WalkOnExistings()) {
        auto* toy = dynamic_cast<ToyItem*>(cell->CurrentBlock());
        if (!toy || !toy->AwaitsRescue()) continue;
        toy->mInExplodeState = true;
        toy->mRescueTask = toy->Work().Start(toy->CoPlayRescueAnimation(GetBoard().IncreaseStatsAnimation()));
    }
}

Routine ToyItem::CoPlayRescueAnimation(BusyHold statsAnimation) {
    static constexpr SquashStep kBounce[] = {
        {0.8f, 0.1f, 0, Ease::OutQuad}, {1.1f, 0.08f, 0, Ease::InQuad}, {1, 0.03f, 0, Ease::OutQuad}};

    mBlockController->StopForBlockAnimator();
    DefinedSorting::ToySorting.ApplyTo(*CurrentSpriteRenderer);
    Squash(kBounce);
    co_yield Seconds(TakeRescueDelay());

    statsAnimation.Release();
    GetBoard().ExplodeCell(mCurrentCell);
}

Sequence ToyItem::Squash(std::span<const SquashStep> steps) {
    mSquash.Kill();
    Sequence squash = Work().NewSequence();
    for (const auto& [yScale, duration, jump, ease] : steps) {
        squash.Append(Tweens::Scale(*ParentContainer, {1 / yScale, yScale, 1}, duration).SetEase(ease));
        squash.Join(Tweens::LocalMove(*ParentContainer, Axis::Y, (yScale - 1) / 2 + jump, duration).SetEase(ease));
    }
    mSquash = squash;
    return squash;
}

}  // namespace kw
