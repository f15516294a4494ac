/*
 * Moves an object to and fro between its position at creation and a fixed local point, in a tween
 * that lives from enabling to disabling.
 */
#include "scriptui/motion/GameGoodsHandler.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {

KW_DEFINE_TYPE(GameGoodsHandler) {}

void GameGoodsHandler::OnCreate() {
    mOriginPosition = Owner().LocalPosition();
}

void GameGoodsHandler::OnEnable() {
    constexpr float kRestSeconds = 2;
    const Vec3 endPosition(0, 102, 0);

    ResetOriginal();
    // The yoyo plays both rests back to back: each end holds for 4 seconds, but 2 before the first
    // move.
    Tweens::NewSequence(this)
        .SetId(std::to_string(Owner().InstanceId()))
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .AppendInterval(kRestSeconds)
        .Append(Tweens::LocalMove(Owner(), endPosition, 1).SetEase(Ease::InSine))
        .AppendInterval(kRestSeconds);
}

void GameGoodsHandler::ResetOriginal() {
    Tweens::Kill(std::to_string(Owner().InstanceId()));
    Tweens::Kill(Owner());
    Owner().SetLocalPosition(mOriginPosition);
}

}  // namespace kw
