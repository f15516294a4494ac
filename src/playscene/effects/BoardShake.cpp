/*
 * Starts a shake on the board's CrossControl object, reusing a ShakeAnimation already there so
 * that a new jolt replaces the running one.
 */
#include "playscene/effects/BoardShake.h"

#include "engine/scene/SceneObject.h"
#include "playscene/BoardUiPuzzle.h"

namespace kw {

Ref<ShakeAnimation> ShakeBoard(Jolt jolt, ShakeAnimation::Direction direction) {
    if (!BoardUiPuzzle::main) return nullptr;
    auto& shake = BoardUiPuzzle::main->CrossControl->GetOrAddComponent<ShakeAnimation>();
    shake.Shake(jolt.seconds, jolt.below, jolt.above, direction);
    return shake;
}

}  // namespace kw
