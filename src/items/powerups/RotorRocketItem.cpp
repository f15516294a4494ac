/*
 * Gives the rocket one direction, which turns as moves are used up, and two ways to fire.
 * CoExplodeCells is the full blast with sound, holds, score and recycling, whereas
 * CoExtraPlayRotorRocketAnimation only flies and leaves the rest to its caller. OnBlockUiCreated
 * registers the rocket with the board for turning, and OnBeforeRemove takes it off again.
 */
#include "items/powerups/RotorRocketItem.h"

#include "board/Board.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/Sweep.h"

namespace kw {
namespace {

constexpr float kTrailFadeSeconds = 0.42f;

}  // namespace

KW_DEFINE_TYPE(RotorRocketItem) {}

void RotorRocketItem::SetRocketDirection(bool horizontal) {
    mRotorIsHorizontal = horizontal;
    ShowBodies(horizontal, !horizontal);
}

Routine RotorRocketItem::CoExplodeCells() {
    AudioSourceMgr::PlaySound(kLaunchSound);
    ArrangeToFrontDecor();
    const BusyHold gravityPause = BlockFalls();
    co_yield Seconds(Sweep::kWindUpSeconds);

    const BusyHolds closedLine = Sweep::CloseCrossingLine(*mLastBlockSpace, mRotorIsHorizontal);
    const Sequence flight = Launch(kTrailFadeSeconds, true);
    co_yield flight;
    co_yield Seconds(Sweep::kAfterglowSeconds);

    RaiseScore();
    ReCycledSelf();
}

Routine RotorRocketItem::CoExtraPlayRotorRocketAnimation(CellRef from) {
    // This path does not pass through TryExplode, so the flag is set here; it keeps RotateOccured
    // from switching the bodies in flight.
    mHasFired = true;
    mLastBlockSpace = from;
    const Sequence flight = Launch(kTrailFadeSeconds, false);
    co_yield flight;
}

void RotorRocketItem::AfterPoolInit() {
    RocketItem::AfterPoolInit();
    mRejectFallsInside = true;
}

void RotorRocketItem::OnBlockUiCreated(Level& level) {
    RocketItem::OnBlockUiCreated(level);
    GetBoard().AddRotatePropertyBlock(*this);
    mLastestCreatedByMovesLeft = GetBoard().GetMovesLeft();
}

void RotorRocketItem::OnBeforeRemove() {
    if (mCurrentLevel) GetBoard().RemoveRotatePropertyBlock(*this);
    RocketItem::OnBeforeRemove();
}

void RotorRocketItem::RotateOccured(int movesLeft) {
    // A rocket made with 12 moves left ignores a call with 12 and turns at 11.
    if (!mHasFired && movesLeft != mLastestCreatedByMovesLeft) SetRocketDirection(!mRotorIsHorizontal);
}

}  // namespace kw
