/*
 * Slides an item to the merge cell and recycles it when the tween completes. MoveTo takes two
 * holds on the target's board, one for the running mechanic and one that pauses gravity. They are
 * kept in members, not in the tween, so they last until ResetToCycle releases them.
 */
#include "playscene/motion/MoveToSpecialItemAnimation.h"

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

constexpr float MoveDuration = 0.32f;
// The item first swings away from the target, then snaps in.
constexpr float kOvershoot = 3.03f;

}  // namespace

Tween MoveToSpecialItemAnimation::MoveTo(AbstractBlock& master, BlockSpace& targetCell) {
    mMechanicAnimation = targetCell.CurrentBoard().IncreaseMechanicAnimation();
    mGravityPause = targetCell.CurrentBoard().IncreaseWaitFallBlocker();
    return master.Work()
        .Play(Tweens::Move(master.Owner(), targetCell.mFrozenPosition, MoveDuration))
        .SetEase(Ease::InBack, kOvershoot)
        .OnComplete(master, [&master] { master.ReCycledSelf(); });
}

void MoveToSpecialItemAnimation::ResetToCycle() {
    mMechanicAnimation.Release();
    mGravityPause.Release();
}

}  // namespace kw
