/*
 * Creates one component, whose start has the activity check for consent. Showing the form is a
 * separate call that needs no instance and does not wait for that check.
 */
#include "app/platform/GoogleGDPRMgr.h"

#include "app/GameApp.h"
#include "app/platform/Platform.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(GoogleGDPRMgr) {}

void GoogleGDPRMgr::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("GoogleGDPRMgr", GameApp::GetSceneObject()).AddComponent<GoogleGDPRMgr>();
}

void GoogleGDPRMgr::ShowConsentForm() {
    Platform::GetActivity().Call("ShowGDPR");
}

void GoogleGDPRMgr::Start() {
    Platform::GetActivity().Call("CheckForConsent");
}

}  // namespace kw
