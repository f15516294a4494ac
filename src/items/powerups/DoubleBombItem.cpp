/*
 * Lets the merged bomb swell and wait for a second, then shows the explosion, shakes the board and
 * ends with CoBurst at radius 3. The hold on gravity is a local of CoExplodeCells, so it spans the
 * whole blast, with the hits, the score and the recycling in CoBurst.
 */
#include "items/powerups/DoubleBombItem.h"

#include "foundation/AudioSourceMgr.h"
#include "playscene/effects/BoardShake.h"
#include "playscene/effects/TrailParticlePlayer.h"

namespace kw {
namespace {

constexpr int kSound = 561;
constexpr int kRadius = 3;
constexpr HitScoring kScoring{.vanished = HitScoring::Vanished::AfterFirstPoints};
constexpr float kSwellScale = 2;
constexpr float kSwellSeconds = 0.2f;
constexpr float kFuseSeconds = 1;
constexpr float kEffectSeconds = 3;
constexpr Jolt kJolt{0.2f, 12, 8};

}  // namespace

KW_DEFINE_TYPE(DoubleBombItem) {}

Routine DoubleBombItem::CoExplodeCells() {
    AudioSourceMgr::PlaySound(kSound);
    const BusyHold gravityPause = BlockFalls();
    co_yield ScaleVisual(kSwellScale, kSwellSeconds, Ease::InSine);
    co_yield Seconds(kFuseSeconds);

    PlayDoubleBombExplodeParticle();
    // Nothing in this blast calls ReopenGroupCells, so the merged cells stay closed until the item
    // is removed.
    co_yield CoBurst(kRadius, kScoring);
}

void DoubleBombItem::OnExplodeSelf() {
    PlayComboCreationParticle(kEffectSeconds);
}

void DoubleBombItem::PlayDoubleBombExplodeParticle() const {
    TrailParticlePlayer::PlayAt("Game/DoubleBombExplodeParticle", Owner().Position(), kEffectSeconds);
    ShakeBoard(kJolt);
}

}  // namespace kw
