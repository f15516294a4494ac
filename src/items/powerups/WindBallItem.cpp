/*
 * Runs the wind ball's blast as one coroutine: swell, choose targets, send rays, hit, score,
 * recycle. The targets are picked once and the same list is used for the rays and the hits.
 * Subclasses change the outcome through OnRayReached, called per landed ray, and
 * CoWindBallExplodeCells, called after the last one.
 */
#include "items/powerups/WindBallItem.h"

#include "board/Board.h"
#include "board/blocks/SharedSpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/WindmillController.h"
#include "playscene/effects/BorrowedEffect.h"
#include "playscene/effects/WindRayParticlePlayer.h"

namespace kw {
namespace {

constexpr int kSound = 570;
constexpr float kCreationEffectSeconds = 4;
constexpr float kSwellScale = 1.6f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kSecondsToFirstRay = 0.12f;
constexpr float kSecondsBetweenRays = 0.05f;
constexpr float kRayFlightSeconds = 0.2f;
constexpr float kSecondsAfterLastRay = 0.8f;
constexpr float kSecondsAfterHits = 0.42f;

// Null when the pool has none.
WindRayParticlePlayer* SpawnRay(MatchColorType color, Vec3 position) {
    auto* ray = PrefabPoolExtensions::Spawn<WindRayParticlePlayer>(nullptr, "Game/WindBallRayParticle", position);
    if (!ray) return nullptr;
    ray->SetColor(color);
    ray->Play();
    return ray;
}

}  // namespace

KW_DEFINE_TYPE(WindBallItem) {
    type.Field("ParentAnimator", &WindBallItem::ParentAnimator);
    type.Field("VanishParticle", &WindBallItem::VanishParticle);
}

void WindBallItem::SetData(BlockType value) {
    const bool isWindBall = BlockTypeExtension::AsGeneratedSpecialItemType(value) == SpecialItemType::WindBall;
    // A type that is no wind ball is stored as DoubleWindBall. Colour and disc then follow from
    // the stored type, not from the argument.
    mWindBlockType = isWindBall ? value : BlockType::DoubleWindBall;
    mEffectedByType = BlockTypeExtension::AsMatchType(mWindBlockType);
    SharedSpriteLibrary::FillWindballDiscBlock(*CurrentSpriteRenderer, mEffectedByType);
}

void WindBallItem::StartAnimation() {
    ParentAnimator->PlayIdleAnimation();
}

void WindBallItem::ArrangeSortingOrders(Sorting sorting) {
    SpecialItem::ArrangeSortingOrders(sorting);
    // Takes GetSorting() rather than the argument, as the base may have lifted the sprite.
    ParentAnimator->Sort(GetSorting());
}

void WindBallItem::AfterPoolInit() {
    SpecialItem::AfterPoolInit();
    // Undoes the hiding at the end of the last blast, without which a reused ball would have no
    // visible disc.
    ParentAnimator->Owner().SetActive(true);
}

Routine WindBallItem::CoExplodeCells() {
    ArrangeToFrontDecor();
    AudioSourceMgr::PlaySound(kSound);
    ParentAnimator->PlayActiveAnimation();
    co_yield ScaleVisual(kSwellScale, kSwellSeconds, Ease::InSine);

    // Held by the coroutine until its end, so the pause covers the rays, the hits and the wait
    // after them.
    const BusyHold gravityPause = BlockFalls();
    const std::vector<CellRef> targets = ChooseTargets();
    co_yield Seconds(kSecondsToFirstRay);
    co_yield CoSendRays(targets);

    ParentAnimator->Owner().SetActive(false);
    if (VanishParticle) VanishParticle->Play();
    co_yield CoWindBallExplodeCells(targets);
    co_yield Seconds(kSecondsAfterHits);

    RaiseScore();
    // Comes last, since the score is still worked out from this item's own state.
    ReCycledSelf();
}

void WindBallItem::OnExplodeSelf() {
    PlayComboCreationParticle(kCreationEffectSeconds);
}

std::vector<CellRef> WindBallItem::ChooseTargets() const {
    std::vector<CellRef> targets;
    for (BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
        AbstractBlock* block = cell->CurrentBlock();
        // Blocks in motion or just filled in are left out, since a ray is aimed at a fixed
        // position.
        if (!block || block->mIsFalling || block->mIsFilledNewly) continue;
        if (block->GetMatchType() != mEffectedByType || !block->CanBeEffectedByWindBall()) continue;
        // The reason is set at the choice, well before the hit.
        block->mExplodedByReason = BlockTypeExtension::AsExplodeReasonComboSpecial(AsBlockType());
        targets.emplace_back(cell);
    }
    return targets;
}

Routine WindBallItem::CoSendRays(std::vector<CellRef> targets) {
    // Declared before the landings, so it is destroyed after them, and a landing can still use its
    // ray.
    std::vector<BorrowedEffect> rays;
    std::vector<TaskCoroutine> landings;
    // A target keeps its turn even when its ray cannot be made, so that the hits come on time.
    for (const CellRef& cell : targets) {
        if (WindRayParticlePlayer* ray = SpawnRay(mEffectedByType, mLastBlockSpace->mFrozenPosition)) {
            rays.emplace_back(ray);
            // A cell that was emptied since the choice gets a ray that stays where it started, and
            // no landing.
            if (cell->HasBlock()) landings.push_back(MoveRay(*cell, *ray));
        }
        co_yield Seconds(kSecondsBetweenRays);
    }
    // Three targets send rays at about 0, 0.05 and 0.1 seconds, which land 0.2 later. This wait
    // runs from 0.15 to 0.95, so the landings have normally ended by then.
    co_yield Seconds(kSecondsAfterLastRay);
    for (const TaskCoroutine& landing : landings) co_yield landing;
}

TaskCoroutine WindBallItem::MoveRay(BlockSpace& cell, WindRayParticlePlayer& ray) {
    // The block is noted at launch, so that the landing can tell whether it has been recycled
    // during the flight.
    AbstractBlock& target = *cell.CurrentBlock();
    ray.PlayRayReachedAnimation(target.Owner().Position(), kRayFlightSeconds);
    return Work().Start(CoLandRay(cell, target, ray));
}

// Takes refs by value, because a coroutine's reference parameters could dangle while it is
// suspended.
Routine WindBallItem::CoLandRay(CellRef cell, Ref<AbstractBlock> target, Ref<WindRayParticlePlayer> ray) {
    co_yield Seconds(kRayFlightSeconds);
    // With the target gone the ray is cut short and OnRayReached is skipped.
    if (!target || target->mIsReCycled) {
        ray->HardStop();
    } else if (cell->HasBlock()) {
        OnRayReached(*cell);
    }
}

Routine WindBallItem::CoWindBallExplodeCells(std::vector<CellRef> targets) {
    // All hits fall in the same frame. The default scoring gives no points for a refused hit.
    for (const CellRef& cell : targets) ExplodeAndScore(*cell, {});
    co_return;
}

}  // namespace kw
