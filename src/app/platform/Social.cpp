/*
 * Wraps the social SDK in calls whose outcome comes later, in a callback. `Start` leads to
 * `OnStarted`, and `FBLogin` to `OnLogin`, which tells the scripts and then asks for the login
 * status just to log it. Both ways of sharing offer the same link, from `AppLink`.
 */
#include "app/platform/Social.h"

#include <string>

#include "app/GameAppVers.h"
#include "app/platform/Platform.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/MBLocalization.h"

namespace kw::Social {
namespace {

void OnStarted() {
    SocialSdk& sdk = Platform::GetSocial();
    if (!sdk.IsInitialized()) return FWDebugUtil::Log("Failed to Initialize the Facebook SDK");
    sdk.ActivateApp();
}

void OnShown(bool isGameShown) {
    // Game time stands still while a dialog hides the game. Afterwards the scale is 1, whatever it
    // was before.
    Time::SetScale(isGameShown ? 1 : 0);
}

void OnLoginStatus(const SocialSdk::Result& status) {
    // The order matters: `failed` without an error text has a meaning of its own, and the id
    // counts only when neither is set.
    if (!status.error.empty()) return FWDebugUtil::Log("FB Login Error: {0}", Shorten(status.error));
    if (status.failed) return FWDebugUtil::Log("FB Login Failure: Access Token could not be retrieved");
    FWDebugUtil::Log("FB Login Success: {0}", Shorten(status.id));
}

void OnLogin(const SocialSdk::Result& login) {
    FWDebugUtil::Log(login.id.empty() ? "FB Login failed." : "FB Login ok. {0}", Shorten(login.id));
    BrulUI2DParent::CallOnEvent("FB_LOGIN", {login.id});
    Platform::GetSocial().RetrieveLoginStatus(OnLoginStatus);
}

void ShareCallback(const SocialSdk::Result& post) {
    // A cancelled share has no error text, so `failed` is tested as well.
    if (post.failed || !post.error.empty()) return FWDebugUtil::Log("FB share fail: {0}", Shorten(post.error));
    FWDebugUtil::Log(post.id.empty() ? "FB share ok." : "FB share ok. {0}", Shorten(post.id));
}

std::string AppLink() {
    // The platform is part of the route's name: for `android` it is `share_android`.
    return GameAppVers::GetRoute(fmt::format("share_{}", AssetBundleUri::m_app_platform));
}

}  // namespace

void Start() {
    SocialSdk& sdk = Platform::GetSocial();
    // On a first start the SDK is not ready yet, so `OnStarted` reports the app as active instead.
    if (sdk.IsInitialized()) return sdk.ActivateApp();
    sdk.Init(OnStarted, OnShown);
}

void FBLogin() {
    Platform::GetSocial().LogIn({"public_profile", "email"}, OnLogin);
}

void ShareLink() {
    Platform::GetSocial().ShareLink(AppLink(), ShareCallback);
}

void MyShare() {
    Platform::GetActivity().ShareText(MBLocalization::Find("text_app.SHARE-TITLE"), AppLink());
}

}  // namespace kw::Social
