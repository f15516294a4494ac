/*
 * Shows and hides a scripted frame by moving it along z and switching its panels' alphas, while
 * the object itself stays active. mFadeOutTime carries the state: kNeverHidden means shown, and
 * another value is the time of hiding.
 */
#include "scriptui/frames/LuaCSFrame.h"

#include <stdexcept>

#include "app/platform/nub_gameware.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/BrulUI2DParent.h"
#include "scriptui/bindings/LuaToUI.h"

namespace kw {

KW_DEFINE_TYPE(LuaCSFrame) {}

void LuaCSFrame::SetFrameStrata(FrameStrata strata) {
    if (mStrata) mStrata->SetStrata(strata);
}

void LuaCSFrame::SetFrameLevel(int level) {
    if (mStrata) mStrata->SetLevel(level);
}

void LuaCSFrame::BringToFront(float depth) {
    BeDepthTweening(depth);
    if (mStrata) mStrata->Transparency(true);
    mFadeOutTime = kNeverHidden;
}

void LuaCSFrame::BringToBack() {
    const Camera* camera = BrulUI2DParent::GetCamera();
    // Thrown before anything is changed, so a frame that cannot be hidden still counts as shown.
    if (!camera) throw std::runtime_error("there is no UI camera to hide a frame from");
    BeDepthTweening(camera->farPlane + 1);
    if (mStrata) mStrata->Transparency(false);
    mFadeOutTime = nub_gameware::GetCurTime();
}

int LuaCSFrame::SecondsHidden() const {
    return IsShown() ? 0 : nub_gameware::GetCurTime() - mFadeOutTime;
}

void LuaCSFrame::OnCreate() {
    Init();
    // Has to exist before OnLoad runs, since a stratum or level set without it is dropped.
    mStrata.emplace(Owner());
    CallOnLoadFunction();
}

void LuaCSFrame::OnScriptDestroyed() {
    LuaToUI::Unref(*this);
}

void LuaCSFrame::BeDepthTweening(float depth) {
    constexpr int kHeightWithoutRoot = 640;
    const UiRoot* root = BrulUI2DParent::GetUIRoot();
    const auto height = static_cast<float>(root ? root->ActiveHeight() : kHeightWithoutRoot);
    // Half the active height in local units stands for one world unit: depth 2 at height 640 gives
    // z 640. The frame's x and y go back to 0.
    Owner().SetLocalPosition({0, 0, height * depth / 2});
}

}  // namespace kw
