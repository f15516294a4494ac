/*
 * Swells the bomb, plays the burst effect and then hits the square of cells around the item's last
 * cell. CoExplodeCells holds what is special to the single bomb, while CoBurst does the hits, the
 * score and the recycling. CoBurst takes the radius and the scoring as arguments, so that
 * DoubleBombItem can end its own blast with it, and it must come last, since it recycles the item.
 */
#include "items/powerups/BombItem.h"

#include <cstdlib>

#include "board/BlockSpaceGrid.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/BombItemController.h"
#include "playscene/effects/TrailParticlePlayer.h"

namespace kw {
namespace {

constexpr int kSound = 560;
constexpr int kRadius = 1;
constexpr HitScoring kScoring{.lastTry = true};
constexpr float kSwellScale = 1.12f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kExplodeDelay = 0.1f;
constexpr float kBurstEffectSeconds = 3;
constexpr float kSecondsToHits = 0.2f;
constexpr float kSecondsAfterHits = 0.1f;
constexpr int kShadowOrder = 2;

// The square around a cell, with the cell itself.
std::vector<BlockSpace*> GetNeigbours(const BlockSpace& center, int radius) {
    std::vector<BlockSpace*> cells;
    for (BlockSpace* cell : center.CurrentGrid().WalkOnAll()) {
        // Both distances are tested apart, which makes a square: radius 1 gives at most 9 cells
        // and radius 3 at most 49, with fewer at the rim, since only cells of the grid are walked.
        if (std::abs(cell->X - center.X) <= radius && std::abs(cell->Y - center.Y) <= radius) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

KW_DEFINE_TYPE(BombItem) {
    type.Field("BombAnimator", &BombItem::BombAnimator);
    type.Field("Particle", &BombItem::Particle);
}

void BombItem::StartAnimation() {
    if (BombAnimator) BombAnimator->PlayAnimation();
    if (Particle) Particle->SetActive(true);
}

void BombItem::ArrangeSortingOrders(Sorting sorting) {
    SpecialItem::ArrangeSortingOrders(sorting);
    if (BombAnimator) BombAnimator->Sort(GetSorting());
    (GetSorting() + kShadowOrder).ApplyTo(*ParentContainer, "PositionFixer/Shadow");
}

Routine BombItem::CoExplodeCells() {
    AudioSourceMgr::PlaySound(kSound);
    ArrangeToFrontDecor();
    co_yield ScaleVisual(kSwellScale, kSwellSeconds, Ease::OutExpo);
    co_yield Seconds(kExplodeDelay);

    TrailParticlePlayer::PlayAt("Game/BombCrashParticle", mLastBlockSpace->mFrozenPosition, kBurstEffectSeconds);
    co_yield CoBurst(kRadius, kScoring);
}

Routine BombItem::CoBurst(int radius, HitScoring scoring) {
    ParentContainer->SetActive(false);
    co_yield Seconds(kSecondsToHits);

    // These holds live as long as the routine, so they outlast the hits and the wait after them.
    // Empty cells are closed as well.
    BusyHolds closedCells;
    for (BlockSpace* cell : GetNeigbours(*mLastBlockSpace, radius)) {
        closedCells.push_back(cell->RejectsFallInside());
        if (cell->HasBlock()) ExplodeAndScore(*cell, scoring);
    }
    RaiseScore();
    co_yield Seconds(kSecondsAfterHits);
    ReCycledSelf();
}

}  // namespace kw
