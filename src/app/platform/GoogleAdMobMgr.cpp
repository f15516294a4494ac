/*
 * Creates one scene object under the app's own and hands it out, so that other code can put its
 * components there.
 */
#include "app/platform/GoogleAdMobMgr.h"

#include "app/GameApp.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(GoogleAdMobMgr) {}

void GoogleAdMobMgr::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("GoogleAdMobMgr", GameApp::GetSceneObject()).AddComponent<GoogleAdMobMgr>();
}

SceneObject* GoogleAdMobMgr::GetSceneObject() {
    return mInstance ? &mInstance->Owner() : nullptr;
}

}  // namespace kw
