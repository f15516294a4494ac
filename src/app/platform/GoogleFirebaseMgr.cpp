/*
 * Brings up the analytics SDK in steps and passes events to it. `Init` creates the component,
 * whose `Start` asks for the dependencies; the answer comes in a later frame and, when they are
 * available, leads to `InitializeAnalytics`. That sets the flag which both event methods test
 * first, and `Release` clears it. Some events also go to the activity, by a method name of their
 * own.
 */
#include "app/platform/GoogleFirebaseMgr.h"

#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/platform/Platform.h"
#include "app/platform/iap.h"
#include "engine/core/Error.h"
#include "engine/core/JsonText.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

// Null for a malformed text.
Json ParseParameters(const std::string& json) {
    try {
        return ParseJson(json);
    } catch (const std::exception& error) {
        // The error ends here, so a script's bad text cannot throw through `LogEvent`, which drops
        // the null instead.
        FWDebugUtil::LogError("Bad json str: {0}", Shorten(ErrorText(error)));
        return {};
    }
}

}  // namespace

KW_DEFINE_TYPE(GoogleFirebaseMgr) {}

void GoogleFirebaseMgr::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("GoogleFirebaseMgr", GameApp::GetSceneObject()).AddComponent<GoogleFirebaseMgr>();
}

void GoogleFirebaseMgr::Release() {
    // The flag falls first, so that later events are dropped before they reach the released SDK.
    firebaseInitialized = false;
    if (mInstance) Platform::GetAnalytics().Release();
}

void GoogleFirebaseMgr::Start() {
    Platform::GetAnalytics().CheckDependencies([](AnalyticsSdk::DependencyStatus status) {
        if (status == AnalyticsSdk::DependencyStatus::Available) return InitializeAnalytics();
        FWDebugUtil::LogError("Could not resolve all Firebase dependencies: {0}", status);
    });
}

void GoogleFirebaseMgr::InitializeAnalytics() {
    constexpr std::chrono::minutes kVisitIdleTimeout{30};
    AnalyticsSdk& analytics = Platform::GetAnalytics();
    analytics.SetCollectionEnabled(true);
    FWDebugUtil::Log("Set user properties.");
    analytics.SetUserProperty("sign_up_method", std::string(AssetBundleUri::m_app_platform));
    analytics.SetUserId(iap::device_id);
    analytics.SetIdleTimeout(kVisitIdleTimeout);
    // Set last, so that no event goes out before the user id and the properties are in place.
    firebaseInitialized = true;
}

bool GoogleFirebaseMgr::CheckReady() {
    if (!firebaseInitialized) FWDebugUtil::LogWarning("GoogleFirebaseMgr not init .");
    return firebaseInitialized;
}

void GoogleFirebaseMgr::LogEvent(const std::string& event, const std::string& json) {
    if (!CheckReady()) return;
    const Json members = ParseParameters(json);
    // An array or a bare number ends here too. An empty object passes, and logs the event without
    // parameters.
    if (!members.is_object()) return;

    std::vector<AnalyticsSdk::Parameter> parameters;
    for (const auto& [name, value] : members.items()) parameters.push_back({name, ToPlainText(value)});
    Platform::GetAnalytics().LogEvent(event, parameters);
    // The text may stand anywhere in the name. The activity gets the name alone, without the
    // parameters.
    if (event.find("Adward") != std::string::npos) Platform::GetActivity().Call("FB_logAdImpressionEvent", {event});
}

void GoogleFirebaseMgr::EventLevelUp(std::int64_t level, const std::string& character) {
    if (!CheckReady()) return;
    Platform::GetAnalytics().LogEvent("level_up", {{"level", level}, {"character", character}});
    Platform::GetActivity().Call("FB_logAchieveLevelEvent", {std::to_string(level)});
}

}  // namespace kw
