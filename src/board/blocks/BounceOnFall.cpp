/*
 * Turns landing speed into a short chain of vertical moves, with both height and duration growing
 * in proportion to the speed.
 */
#include "board/blocks/BounceOnFall.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "playscene/views/BoardFooter.h"

namespace kw {
namespace {

constexpr float kHeightPerSpeed = 0.08f;
constexpr float kSecondsPerHeight = 12;
constexpr float kSecondHopShare = 1.f / 3;

}  // namespace

KW_DEFINE_TYPE(BounceOnFall) {}

void BounceOnFall::EndFall(float crashSpeed) {
    // Without downward speed there is nothing to play, and a bounce already running is left alone.
    if (crashSpeed <= 0) return;
    const float worldHeight = crashSpeed * kHeightPerSpeed / BoardFooter::PixelF;
    // The time comes from the world height, so the parent's scale does not alter it. A height of
    // 0.02 gives 0.24 seconds up and 0.24 down, then 0.08 each way, 0.64 in all.
    const float seconds = worldHeight * kSecondsPerHeight;
    // The hops are local, as the board may be shaking.
    const float height = Owner().Parent() ? worldHeight / Owner().Parent()->WorldScale().y : worldHeight;
    const float rest = Owner().LocalPosition().y;
    const auto moveTo = [&](float y, float duration, Ease ease) {
        return Tweens::LocalMove(Owner(), Axis::Y, y, duration).SetEase(ease);
    };

    mBounce.Kill();
    mBounce = Tweens::NewSequence(this)
                  .Append(moveTo(rest + height, seconds, Ease::InSine))
                  .Append(moveTo(rest, seconds, Ease::InSine))
                  .Append(moveTo(rest + height * kSecondHopShare, seconds * kSecondHopShare, Ease::OutSine))
                  .Append(moveTo(rest, seconds * kSecondHopShare, Ease::InSine));
}

}  // namespace kw
