/*
 * Drives the ads in two directions. Requests and shows go out as calls by name on the activity;
 * what became of them comes back later through `HandleEvent`, which finds the event in a table and
 * runs its effect. An effect reports no status itself: it writes `nStatus`, which `Update`
 * compares with `nSprite`. The amount of a reward waits in `nDone` from the reward event to the
 * close, and goes along with the status reports. Outside test mode, `Reset` must come before a
 * request, since it brings the ids.
 */
#include "app/platform/GoogleMobileAdsComponent.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/platform/ReplyFields.h"
#include "app/platform/iap.h"
#include "engine/core/Text.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"

namespace kw {
namespace {

// What differs between the kinds of ad. `unit` points to a member of `AdIds` and not to a value,
// so one row picks its id from the real set or from the test set.
struct AdFormat {
    std::string AdIds::*unit;
    std::string_view unitLabel;
    std::string_view requestMethod;
    std::string_view clickEvent;
};

const AdFormat& FormatOf(AdSlot slot) {
    // The slot's number is the index, so the rows must keep the order of the enum: `Rewarded` is 2
    // and takes the third row.
    static constexpr AdFormat kFormats[] = {
        {&AdIds::bannerId, "bannerid", "AdmobRequestBanner", "ADMOB_BANNER_ADCLICK"},
        {&AdIds::intersId, "intersid", "AdmobRequestInters", "ADMOB_INTERS_ADCLICK"},
        {&AdIds::rewardId, "rewardid", "AdmobRequestReward", "ADMOB_REWARD_ADCLICK"},
    };
    return kFormats[static_cast<int>(slot)];
}

}  // namespace

KW_DEFINE_TYPE(GoogleMobileAdsComponent) {}

void GoogleMobileAdsComponent::Reset(AdIds ids, int testMode) {
    mIds = std::move(ids);
    FWDebugUtil::Log("ads appID: {0}, bannerID: {1}, intersID: {2}, rewardID: {3}, testMode: {4}", mIds.appId,
                     mIds.bannerId, mIds.intersId, mIds.rewardId, testMode);
    const std::string& appId = (testMode != 0 ? Platform::TestAdIds() : mIds).appId;
    FWDebugUtil::Log("admob testmode: {0}, appid: {1}", testMode, appId);
    Platform::GetActivity().Call("AdmobInit", {appId, kSlots});
}

void GoogleMobileAdsComponent::Request(AdSlot slot) const {
    const AdFormat& format = FormatOf(slot);
    // Needs the instance that `iap::Init` makes. An answer other than 1 is sent on as 0.
    const int npa = iap::instance->do_cmd("npa", "") == 1 ? 1 : 0;
    const std::string& unit = (GameGlobal::TestADS != 0 ? Platform::TestAdIds() : mIds).*format.unit;
    FWDebugUtil::Log("admob testmode: {0}, {1}: {2}, npa: {3}", GameGlobal::TestADS, format.unitLabel, unit, npa);
    Platform::GetActivity().Call(format.requestMethod, {unit, npa});
}

void GoogleMobileAdsComponent::ShowBanner() {
    // The flag rises with the first call, and further calls send nothing until a closed or failed
    // banner lowers it.
    if (!std::exchange(mShowingBanner, true)) Platform::GetActivity().Call("AdmobShowBanner");
}

void GoogleMobileAdsComponent::CloseBanner() {
    Platform::GetActivity().Call("AdmobCloseBanner");
}

void GoogleMobileAdsComponent::ShowInterstitial() {
    Platform::GetActivity().Call("AdmobShowInters");
}

void GoogleMobileAdsComponent::ShowRewardBasedVideo() {
    Platform::GetActivity().Call("AdmobShowReward");
}

void GoogleMobileAdsComponent::SetStatus(int slot, int status) {
    // Scripts choose this number freely, so it is checked before it becomes an index: 0 to 2 pass,
    // 3 throws.
    if (slot < 0 || slot >= kSlots) throw std::out_of_range(fmt::format("there is no ad slot {}", slot));
    nStatus[slot] = status;
}

// The callback runs as a copy, since it may install another.
void GoogleMobileAdsComponent::Update() {
    for (int slot = 0; slot < kSlots; ++slot) {
        // `exchange` notes the current status as reported and returns the previous one. Only the
        // values at this moment count: a slot that went from 2 to 0 and back to 2 since the last
        // frame reports nothing. A change is also used up when no callback is set, so one
        // installed later does not hear of it.
        if (std::exchange(nSprite[slot], nStatus[slot]) == nStatus[slot]) continue;
        if (const StatusIntDelegate report = onStatusChanged) report(slot, nStatus[slot], nDone);
    }
}

bool GoogleMobileAdsComponent::HandleEvent(AdSlot slot, const ReplyFields& event) {
    using enum AdSlot;
    using Ads = GoogleMobileAdsComponent;
    // An event is found by slot and name together, as `onAdLoaded` and others occur for two slots.
    // One without an effect is logged but changes no status.
    static constexpr struct {
        AdSlot slot;
        std::string_view name;
        std::string_view loggedAs;
        void (Ads::*effect)() = nullptr;
    } kEvents[] = {
        {Banner, "onAdLoaded", "HandleAdLoaded", &Ads::HandleAdLoaded},
        {Banner, "onAdFailedToLoad", "HandleFailedToReceiveAd", &Ads::HandleAdFailedToLoad},
        {Banner, "onAdOpened", "HandleAdOpened"},
        {Banner, "onAdLeftApplication", "HandleAdLeftApplication"},
        {Banner, "onAdClosed", "HandleAdClosed", &Ads::HandleAdClosed},
        {Interstitial, "onAdLoaded", "HandleInterstitialLoaded", &Ads::Mark<Interstitial, kLoaded>},
        {Interstitial, "onAdFailedToLoad", "HandleInterstitialFailedToLoad", &Ads::Mark<Interstitial, kUnavailable>},
        {Interstitial, "onAdOpened", "HandleInterstitialOpened"},
        {Interstitial, "onAdLeftApplication", "HandleInterstitialLeftApplication"},
        {Interstitial, "onAdClosed", "HandleInterstitialClosed", &Ads::HandleInterstitialClosed},
        {Rewarded, "onRewardedVideoAdLoaded", "HandleRewardBasedVideoLoaded", &Ads::Mark<Rewarded, kLoaded>},
        {Rewarded, "onRewardedVideoAdFailedToLoad", "HandleRewardBasedVideoFailedToLoad",
         &Ads::Mark<Rewarded, kUnavailable>},
        {Rewarded, "onRewardedVideoAdOpened", "HandleRewardBasedVideoOpened"},
        {Rewarded, "onRewardedVideoStarted", "HandleRewardBasedVideoStarted"},
        {Rewarded, "onRewardedVideoAdLeftApplication", "HandleRewardBasedVideoLeftApplication"},
        {Rewarded, "onRewardedVideoCompleted", "HandleRewardBasedVideoCompleted"},
        {Rewarded, "onRewardedVideoAdClosed", "HandleRewardBasedVideoClosed", &Ads::HandleRewardBasedVideoClosed},
    };

    const std::string_view name = event[0];
    // Handled apart from the table because it carries data. Its rest is cut once more, so
    // `onRewarded coins 10` gives the fields `coins` and `10`.
    if (slot == Rewarded && name == "onRewarded") {
        HandleRewardBasedVideoRewarded(ReplyFields(event[1], 2));
        return true;
    }
    for (const auto& known : kEvents) {
        if (known.slot != slot || known.name != name) continue;
        // A failed load must bring a message: without one, `event[1]` throws before the effect
        // runs. The other events in the table need no more than their name.
        if (name.ends_with("FailedToLoad")) {
            FWDebugUtil::Log("{0} event received with message: {1}", known.loggedAs, Shorten(event[1]));
        } else {
            FWDebugUtil::Log("{0} event received", known.loggedAs);
        }
        if (name.ends_with("LeftApplication")) BrulUI2DParent::CallOnEvent(FormatOf(slot).clickEvent);
        if (known.effect) (this->*known.effect)();
        return true;
    }
    return false;
}

void GoogleMobileAdsComponent::HandleAdLoaded() {
    Mark<AdSlot::Banner, kLoaded>();
    // A loaded banner appears without a further call from the scripts. One that is already showing
    // makes this do nothing.
    ShowBanner();
}

void GoogleMobileAdsComponent::HandleAdFailedToLoad() {
    // Lets the next banner that loads be shown again.
    mShowingBanner = false;
    Mark<AdSlot::Banner, kUnavailable>();
}

// A banner that the user closed is still in the activity's layout.
void GoogleMobileAdsComponent::HandleAdClosed() {
    CloseBanner();
    mShowingBanner = false;
    Mark<AdSlot::Banner, kUnavailable>();
}

void GoogleMobileAdsComponent::HandleInterstitialClosed() {
    BrulUI2DParent::CallOnEvent("SCENE_VIDEOMUSIC_VERBOSE");
    BrulUI2DParent::CallOnEvent("ADMOB_INTERS_CLOSED");
    // The status falls after the two events; the callback learns of it from `Update`.
    Mark<AdSlot::Interstitial, kUnavailable>();
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoRewarded(const ReplyFields& reward) {
    FWDebugUtil::Log("HandleRewardBasedVideoRewarded event received for {0} {1}", Shorten(reward[0]),
                     Shorten(reward[1]));
    // Parsed before `nDone` is touched, so a malformed amount throws and leaves the last reward as
    // it was.
    const std::optional<int> amount = ParseNumber<int>(reward[1]);
    if (!amount) throw std::invalid_argument(fmt::format("'{}' is no reward amount", reward[1]));
    nDone = *amount;
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoClosed() {
    BrulUI2DParent::CallOnEvent("SCENE_VIDEOMUSIC_VERBOSE");
    // The reward is announced here, at the close, and not when it is earned. After `onRewarded
    // coins 10` the close raises the event; with `nDone` at 0 it raises none.
    if (nDone > 0) BrulUI2DParent::CallOnEvent("ADMOB_REWARD_GET");
}

}  // namespace kw
