/*
 * Runs the blast of two merged rockets by showing both bodies of RocketItem and sending their
 * heads off in one Launch. Once the flight has ended, the group cells reopen, the score is raised
 * and gravity resumes, all before the item is recycled.
 */
#include "items/powerups/DoubleRocketItem.h"

#include "foundation/AudioSourceMgr.h"
#include "items/powerups/Sweep.h"

namespace kw {
namespace {

constexpr float kCreationEffectSeconds = 3;
constexpr float kTrailFadeSeconds = 0.52f;
constexpr float kLingerSeconds = 0.42f;

}  // namespace

KW_DEFINE_TYPE(DoubleRocketItem) {}

void DoubleRocketItem::AfterPoolInit() {
    Combo::AfterPoolInit();
    ShowBodies(false, false);
}

Routine DoubleRocketItem::CoExplodeCells() {
    ArrangeToFrontDecor();
    BusyHold gravityPause = BlockFalls();
    co_yield Seconds(Sweep::kWindUpSeconds);

    ParentContainer->SetActive(false);
    // Launch takes only the heads of bodies that show, so both must be active first.
    ShowBodies(true, true);
    AudioSourceMgr::PlaySound(kLaunchSound);
    const Sequence flight = Launch(kTrailFadeSeconds, true);
    co_yield flight;
    co_yield Seconds(Sweep::kAfterglowSeconds);

    ReopenGroupCells();
    RaiseScore();
    // Released by hand, or the falls would wait for the linger too.
    gravityPause.Release();
    co_yield Seconds(kLingerSeconds);
    ReCycledSelf();
}

void DoubleRocketItem::OnExplodeSelf() {
    PlayComboCreationParticle(kCreationEffectSeconds);
}

}  // namespace kw
