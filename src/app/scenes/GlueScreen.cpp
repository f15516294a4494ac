#include "app/scenes/GlueScreen.h"

#include "app/GameAppLogic.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "scriptui/frames/LuaCSFrame.h"

namespace kw {
namespace {

[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(GlueScreen::glue_conf_s);

}  // namespace

KW_DEFINE_TYPE(GlueScreen) {}

void GlueScreen::OnCreate() {
    GameAppLogic::ResetResolution();
    BrulUI2DParent::Clear();
    BrulUI2DParent::ParentCanvas = Owner();
    if (const UiRoot* root = Owner().GetComponent<UiRoot>()) BrulUI2DParent::AdaptUIPortrait(*root);

    BrulUI2DParent::ParentCamera = Owner().GetComponentInChildren<UiCamera>();
    if (Camera* camera = BrulUI2DParent::GetCamera()) {
        camera->sortAxis = Vec3(0, -1, 0);
        FWDebugUtil::Log("camera.aspect, {0}", camera->Aspect());
    }

    glue_conf = glue_conf_s;
    if (glue_conf == kNormalStart) StartRoutine(OpenRootFrame());
}

void GlueScreen::OnDestroy() {
    glue_conf = 0;
    BrulUI2DParent::ParentCamera = nullptr;
    BrulUI2DParent::ParentCanvas = nullptr;
    BrulUI2DParent::Clear();
}

Routine GlueScreen::OpenRootFrame() {
    const auto prefab = PkgBundleMgr::Load<Template>("addons/glue/GlueScreen");
    if (!prefab) co_return;
    co_yield kNextFrame;

    if (LuaCSFrame* frame = BrulUI2DParent::GetOrCreateFrame("Backstage.glue", &prefab->Root())) {
        frame->SetFrameStrata(FrameStrata::BACKGROUND);
        frame->BringToFront();
    }
    if (glue_conf == kNormalStart) BrulUI2DParent::CallOnEvent("SCENE_ACCOUNT_LOGIN");
}

}  // namespace kw
