#pragma once

#include <filesystem>
#include <string>

#include "app/platform/Platform.h"

namespace kw {

// How the stand-in answers. By default everything succeeds.
struct StandInSettings {
    enum class Purchase { Succeed, Refuse, Silence };
    enum class LoginStatus { Success, Failed, Error };
    enum class Share { Posted, PostedWithoutId, Cancelled, Error };

    // A JSON object of these members. Each one that is unknown or of the wrong kind is logged and skipped.
    static StandInSettings Load(const std::filesystem::path& file);

    Purchase purchase = Purchase::Succeed;

    bool eea = false;
    int npa = 0;
    int npaAfterForm = 1;
    int isCN = 0;
    std::string advertisingId;

    bool adsLoad = true;
    bool clickAds = false;
    bool skipVideos = false;
    int adWidth = 320;
    int adHeight = 50;
    AdIds testAds{"test-app", "test-banner", "test-interstitial", "test-reward"};

    AnalyticsSdk::DependencyStatus analytics = AnalyticsSdk::DependencyStatus::Available;

    bool socialStarts = true;
    std::string userId = "local-player";  // empty makes the login fail
    LoginStatus loginStatus = LoginStatus::Success;
    Share share = Share::Posted;

    bool openLinks = false;  // in the desktop's browser
};

}  // namespace kw
