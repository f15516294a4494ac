/*
 * Fires the merged item through helper rockets: it closes three columns, swells and blurs, then
 * hides and launches rockets along the columns and rows around its last cell. Each rocket flies in
 * a CoFly task of its own, which hands the rocket's gains to this item through TakeOverHits and
 * then recycles it. CoExplodeCells waits for all launched flights before RaiseScore, so that the
 * total includes their hits.
 */
#include "items/powerups/RocketAndBombItem.h"

#include "board/Board.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/RotorRocketItem.h"
#include "items/powerups/Sweep.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/views/BoardUi.h"

namespace kw {
namespace {

constexpr int kSound = 554;
constexpr float kCreationEffectSeconds = 3;
constexpr float kBurstEffectSeconds = 2;
constexpr float kHiddenSeconds = 0.12f;
constexpr float kSwellScale = 2;
constexpr float kSwellSeconds = 0.2f;
constexpr float kBlurSeconds = 0.38f;

}  // namespace

KW_DEFINE_TYPE(RocketAndBombItem) {
    type.Field("BombBurredRenderer", &RocketAndBombItem::BombBurredRenderer);
    type.Field("BurredAnimator", &RocketAndBombItem::BurredAnimator);
}

void RocketAndBombItem::ArrangeSortingOrders(Sorting) {
    Combo::ArrangeSortingOrders(DefinedSorting::WindBallExplode);
    DefinedSorting::WindBallExplode.ApplyTo(*BombBurredRenderer);
}

Routine RocketAndBombItem::CoExplodeCells() {
    const CellRef center = mLastBlockSpace;
    std::vector<BusyHolds> closedColumns;
    // For a center in column 0 this asks for columns -1, 0 and 1, so CloseColumn has to accept an
    // x outside the grid.
    for (int x = center->X - 1; x <= center->X + 1; ++x) {
        closedColumns.push_back(Sweep::CloseColumn(center->CurrentGrid(), x));
    }
    const BusyHold gravityPause = BlockFalls();
    AudioSourceMgr::PlaySound(kSound);
    co_yield CoBlur();

    TrailParticlePlayer::PlayAt("Game/RocketAndBombExplodeParticle", Owner().Position(), kBurstEffectSeconds);
    ParentContainer->SetActive(false);
    const std::vector<TaskCoroutine> flights = LaunchRockets(*center);
    // The flights already run side by side, so waiting for them in turn takes only as long as the
    // slowest.
    for (const TaskCoroutine& flight : flights) co_yield flight;

    RaiseScore();
    ReCycledSelf();
}

Routine RocketAndBombItem::CoBlur() {
    co_yield Seconds(kHiddenSeconds);
    ParentContainer->SetActive(true);
    co_yield ScaleVisual(kSwellScale, kSwellSeconds, Ease::InSine);

    // Without an animator there is no blur to wait for, and the rockets leave right after the
    // swell.
    if (!BurredAnimator) co_return;
    BurredAnimator->Play("Blurred");
    co_yield Seconds(kBlurSeconds);
}

// Three side by side for the columns, then three above each other for the rows.
std::vector<TaskCoroutine> RocketAndBombItem::LaunchRockets(const BlockSpace& center) {
    std::vector<TaskCoroutine> flights;
    for (const bool horizontal : {false, true}) {
        for (const int offset : {-1, 0, 1}) {
            // Only one coordinate shifts. Around (4, 5) the vertical rockets start at (3, 5), (4,
            // 5) and (5, 5), the horizontal ones at (4, 4), (4, 5) and (4, 6).
            BlockSpace* from = center.CurrentGrid().GetBlockSpace(center.X + (horizontal ? 0 : offset),
                                                                  center.Y + (horizontal ? offset : 0));
            SpecialItem* rocket =
                from ? GetBoard().GetBoardUi()->CreateRotorRocket(horizontal, from->mFrozenPosition) : nullptr;
            // A start without a cell gets no rocket, so from a corner of the grid only four fly.
            if (!rocket) continue;
            rocket->ArrangeToFrontDecor();
            flights.push_back(Work().Start(CoFly(dynamic_cast<RotorRocketItem&>(*rocket), from)));
        }
    }
    return flights;
}

Routine RocketAndBombItem::CoFly(Ref<RotorRocketItem> rocket, CellRef from) {
    co_yield rocket->CoExtraPlayRotorRocketAnimation(from);
    // Must come before the recycling, since AfterPoolInit clears the rocket's gains when the pool
    // hands it out again.
    TakeOverHits(*rocket);
    rocket->ReCycledSelf();
}

void RocketAndBombItem::OnExplodeSelf() {
    PlayComboCreationParticle(kCreationEffectSeconds);
}

}  // namespace kw
