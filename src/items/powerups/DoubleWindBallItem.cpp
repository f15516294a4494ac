/*
 * Lifts the merged item to the middle of the screen, plays the flare and the explosion there, and
 * then hits the rings of cells that CircleExplosionHelper gives for the item's last cell. The
 * rings are worked out before anything moves, and the hits go to cells, so the rise does not shift
 * them. Gravity is held from the end of the rise to the end of the routine, while the item itself
 * is recycled later by a timer.
 */
#include "items/powerups/DoubleWindBallItem.h"

#include "board/CircleExplosionHelper.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/WindmillController.h"
#include "playscene/views/BoardFooter.h"

namespace kw {
namespace {

constexpr int kSound = 571;
// With Always, a block that may score without an explosion still counts when the hit fails but
// leaves its cell empty.
constexpr HitScoring kScoring{.vanished = HitScoring::Vanished::Always};
constexpr float kRiseSeconds = 0.2f;
constexpr float kSwellStart = 0.12f;
constexpr float kSwellScale = 2;
constexpr float kSwellSeconds = 0.2f;
constexpr float kFlareSeconds = 1.2f;
constexpr float kExplosionSeconds = 0.42f;
constexpr float kSecondsBetweenRings = 0.05f;
constexpr float kLingerSeconds = 0.8f;

// A container without a particle system takes no time.
Routine CoPlayParticle(Ref<SceneObject> container, float seconds) {
    container->SetActive(true);
    if (ParticleSystem* system = container->GetComponent<ParticleSystem>()) {
        system->Play();
        co_yield Seconds(seconds);
    }
}

}  // namespace

KW_DEFINE_TYPE(DoubleWindBallItem) {
    type.Field("ParentAnimator", &DoubleWindBallItem::ParentAnimator);
    type.Field("LightningContainer", &DoubleWindBallItem::LightningContainer);
    type.Field("ExplodeContainer", &DoubleWindBallItem::ExplodeContainer);
}

void DoubleWindBallItem::StartAnimation() {
    ParentAnimator->PlayIdleAnimation();
    ArrangeToFrontDecor();
}

void DoubleWindBallItem::ArrangeSortingOrders(Sorting) {
    Combo::ArrangeSortingOrders(DefinedSorting::SpecialCombo);
    ParentAnimator->Sort(GetSorting());
}

void DoubleWindBallItem::AfterPoolInit() {
    Combo::AfterPoolInit();
    LightningContainer->SetActive(false);
    ExplodeContainer->SetActive(false);
}

Routine DoubleWindBallItem::CoExplodeCells() {
    const auto rings = CircleExplosionHelper::Calculate(*mLastBlockSpace);
    AudioSourceMgr::PlaySound(kSound);
    ParentAnimator->PlayActiveAnimation();
    const Sequence rise = Rise();
    co_yield rise;

    const BusyHold gravityPause = BlockFalls();
    co_yield CoPlayParticle(LightningContainer, kFlareSeconds);
    LightningContainer->SetActive(false);
    ParentAnimator->PlayExplodeAnimation();
    // The blast does not hide ExplodeContainer again; AfterPoolInit does so at the next use.
    co_yield CoPlayParticle(ExplodeContainer, kExplosionSeconds);

    for (const auto& [index, cells] : rings) {
        for (const CellRef& cell : cells) HitInRing(*cell);
        co_yield Seconds(kSecondsBetweenRings);
    }
    RaiseScore();
    // Removal would reopen the cells too, but it comes only with the recycling 0.8 seconds later.
    ReopenGroupCells();
    // The board goes on while the explosion fades.
    Work().NewSequence().InsertCallback(kLingerSeconds, [this] { ReCycledSelf(); });
}

// To one cell above the middle of the screen.
Sequence DoubleWindBallItem::Rise() {
    const Vec3 stage(0, BoardFooter::CellWorldSize(), mLastBlockSpace->mFrozenPosition.z);
    // The swell starts 0.12 seconds into the rise and takes 0.2, so the sequence ends after 0.32
    // seconds, not with the move at 0.2.
    return Work()
        .NewSequence()
        .Append(Tweens::Move(*ParentContainer, stage, kRiseSeconds).SetEase(Ease::InSine))
        .Insert(kSwellStart, Tweens::Scale(*ParentContainer, kSwellScale, kSwellSeconds).SetEase(Ease::InSine));
}

void DoubleWindBallItem::HitInRing(BlockSpace& cell) {
    SpecialItem* powerUp = cell.CurrentSpecialItem();
    // Must be set before the hit: TryExplode reads the flag and starts no blast, and StartExplode
    // then recycles the power-up.
    if (powerUp) powerUp->mSpecialItemCanOnlyExplodeSelf = true;
    ExplodeAndScore(cell, kScoring);
    // One that a jail has shielded keeps its blast.
    if (powerUp) powerUp->mSpecialItemCanOnlyExplodeSelf = false;
}

}  // namespace kw
