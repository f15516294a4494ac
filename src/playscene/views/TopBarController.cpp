/*
 * Scales the bar's object evenly by design width over 768, so 1152 gives 1.5; with no camera sizer
 * the scale is 1.
 */
#include "playscene/views/TopBarController.h"

#include "engine/scene/SceneObject.h"
#include "playscene/views/CameraSizer.h"

namespace kw {
namespace {

constexpr float kDrawnWidth = 768;

}  // namespace

KW_DEFINE_TYPE(TopBarController) {}

void TopBarController::Prepare() {
    CurrentScale = CameraSizer::main ? static_cast<float>(CameraSizer::main->mDesignWidth) / kDrawnWidth : 1;
    Owner().SetLocalScale(Vec3(CurrentScale));
}

}  // namespace kw
