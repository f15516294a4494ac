/*
 * Slides a pooled ice piece to a given position, drawn in the IceSpread layer at the order the
 * caller gives.
 */
#include "items/obstacles/IceAnimatorWaiter.h"

#include "board/blocks/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

constexpr float kMoveSeconds = 0.2f;

}  // namespace

KW_DEFINE_TYPE(IceAnimatorWaiter) {
    type.Field("SpreadingSprite", &IceAnimatorWaiter::SpreadingSprite);
}

Tween IceAnimatorWaiter::Move(Vec3 end, int displaySortNo) {
    Sorting{DefinedSorting::IceSpread.LayerId, displaySortNo}.ApplyTo(*SpreadingSprite);
    // A slide still running would pull the same object towards its old end.
    mMove.Kill();
    return mMove = Tweens::Move(Owner(), end, kMoveSeconds).SetEase(Ease::InSine);
}

}  // namespace kw
