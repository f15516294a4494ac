/*
 * Offers the ads component to the scripts as plain functions. Each of them needs the object that
 * `GoogleAdMobMgr::Init` makes, apart from `AdMobGetInstance`, which only looks it up. `Install`
 * and `Reset` add the component when it is not there yet; the calls bound through `IfInstalled` do
 * nothing without it, so one of those two has to come first.
 */
#include "app/platform/LuaToGoogleMobileAds.h"

#include "app/platform/GoogleAdMobMgr.h"
#include "app/platform/GoogleMobileAdsComponent.h"
#include "engine/scene/SceneObject.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LuaToGoogleMobileAds {
namespace {

using Ads = GoogleMobileAdsComponent;

SceneObject& Host() {
    SceneObject* host = GoogleAdMobMgr::GetSceneObject();
    if (!host) throw ScriptError("bad google admob mgr instance");
    return *host;
}

void Install(const std::optional<LuaFunctionRef>& callback) {
    // A second call replaces the callback and keeps the component, with its ids and statuses.
    Host().GetOrAddComponent<Ads>().onStatusChanged = MakeDelegateV<int, int, int>(callback.value_or(LuaFunctionRef()));
}

void Reset(const std::string& appId, const std::string& bannerId, const std::string& intersId,
           const std::string& rewardId, int testMode) {
    // The braces fill `AdIds` by position, so the arguments must follow the order of its fields.
    Host().GetOrAddComponent<Ads>().Reset({appId, bannerId, intersId, rewardId}, testMode);
}

// Each method gives a function of its own to bind. Argument types have to be spelled out, as for
// `SetStatus`, since the table makes no call from which they could be deduced.
template <auto Method, class... Args>
void IfInstalled(Args... args) {
    if (Ads* ads = Host().GetComponent<Ads>()) (ads->*Method)(args...);
}

// A constant, though like the rest it fails without the ad manager.
int AdMobStatic() {
    Host();
    return 1;
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"AdMobInstall", Bind<Install>},
        {"AdMobReset", Bind<Reset>},
        {"AdMobRequestRewardBasedVideo", Bind<IfInstalled<&Ads::RequestRewardBasedVideo>>},
        {"AdMobRequestInterstitial", Bind<IfInstalled<&Ads::RequestInterstitial>>},
        {"AdMobRequestBanner", Bind<IfInstalled<&Ads::RequestBanner>>},
        {"AdMobCloseBanner", Bind<IfInstalled<&Ads::CloseBanner>>},
        {"AdMobShowRewardBasedVideo", Bind<IfInstalled<&Ads::ShowRewardBasedVideo>>},
        {"AdMobShowInterstitial", Bind<IfInstalled<&Ads::ShowInterstitial>>},
        {"AdMobShowBanner", Bind<IfInstalled<&Ads::ShowBanner>>},
        {"AdMobSetStatus", Bind<IfInstalled<&Ads::SetStatus, int, int>>},
        {"AdMobClearReward", Bind<IfInstalled<&Ads::ClearReward>>},
        {"AdMobGetInstance", Bind<GoogleAdMobMgr::GetSceneObject>},
        {"AdMobStatic", Bind<AdMobStatic>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToGoogleMobileAds
