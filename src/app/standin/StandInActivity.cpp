#include "app/standin/StandInActivity.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/platform/ReplyFields.h"
#include "app/standin/StandIn.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr std::string_view kDeviceIdKey = "standInDeviceId";
constexpr std::string_view kPurchasesKey = "standInPurchases";        // a result line for each that was charged
constexpr std::string_view kAcknowledgedKey = "standInAcknowledged";  // an order id a line
constexpr std::string_view kLastOrderKey = "standInLastOrder";        // the number of the last order id given

// Not from the engine's generator: a fixed seed must not make the order ids of two installs alike.
std::string DeviceId() {
    if (Preferences::Get(kDeviceIdKey).empty()) {
        std::random_device entropy;
        Preferences::Set(kDeviceIdKey, fmt::format("{:08x}{:08x}", entropy(), entropy()));
    }
    return Preferences::Get(kDeviceIdKey);
}

const std::string& TextAt(const Activity::Args& args, int index) {
    return std::get<std::string>(args.at(index));
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    std::erase(lines, std::string_view());
    return lines;
}

// Empty for a line that a damage has cut short.
std::string_view OrderOf(std::string_view result) {
    const ReplyFields fields(result, 4);
    return fields.Count() >= 2 ? fields[1] : std::string_view();
}

// Above every number given before, as the counter and the purchases each remember them, so that damage to either, or
// to the device's id, never makes a new order id equal an old one.
std::int64_t NextOrderNumber(std::string_view purchases) {
    std::int64_t last = ParseNumber<std::int64_t>(Preferences::Get(kLastOrderKey)).value_or(0);
    const std::vector<std::string_view> lines = Lines(purchases);
    last = std::max<std::int64_t>(last, static_cast<std::int64_t>(lines.size()));
    for (const std::string_view result : lines) {
        const std::string_view order = OrderOf(result);
        const std::size_t dash = order.rfind('-');
        if (dash == std::string_view::npos) continue;
        last = std::max(last, ParseNumber<std::int64_t>(order.substr(dash + 1)).value_or(0));
    }
    return last + 1;
}

// The purchases that were charged and that the game has not acknowledged.
std::vector<std::string> Pending() {
    const std::string acknowledged = Preferences::Get(kAcknowledgedKey);
    const std::vector<std::string_view> done = Lines(acknowledged);
    std::vector<std::string> pending;
    const std::string purchases = Preferences::Get(kPurchasesKey);
    for (const std::string_view result : Lines(purchases)) {
        const std::string_view order = OrderOf(result);
        if (!order.empty() && std::ranges::find(done, order) == done.end()) pending.emplace_back(result);
    }
    return pending;
}

}  // namespace

void StandInActivity::Call(std::string_view method, const Args& args) {
    mStandIn.Journal(method, args);
    StandInSettings& settings = mStandIn.settings;
    if (method == "init_google") {
        mReplyObject = TextAt(args, 0);
        mReplyMessage = TextAt(args, 1);
        // As a store does whenever the game connects.
        for (const std::string& result : Pending()) Reply("buy_rst " + result);
    }
    if (method == "CheckForConsent") Reply(settings.eea ? "eea 1" : "eea 0");
    if (method == "ShowGDPR") settings.npa = settings.npaAfterForm;
    if (method == "AdmobRequestBanner") LoadAd("admob_banner onAd");
    if (method == "AdmobRequestInters") LoadAd("admob_inters onAd");
    if (method == "AdmobRequestReward") LoadAd("admob_reward onRewardedVideoAd");
    if (method == "AdmobShowBanner") ShowBanner();
    if (method == "AdmobCloseBanner") CloseBanner();
    if (method == "AdmobShowInters") ShowInterstitial();
    if (method == "AdmobShowReward") ShowVideo();
}

int StandInActivity::CallForInt(std::string_view method, const Args& args) {
    mStandIn.Journal(method, args);
    return method == "cmd_google" ? RunCommand(TextAt(args, 0), TextAt(args, 1)) : 0;
}

std::string StandInActivity::CallForText(std::string_view method) {
    mStandIn.Journal(method);
    if (method == "GetUniquePsuedoID") return DeviceId();
    return method == "GetGAID" ? mStandIn.settings.advertisingId : "";
}

void StandInActivity::ShareText(const std::string& title, const std::string& text) {
    mStandIn.Journal("ShareText", {title, text});
}

void StandInActivity::OpenUrl(const std::string& url) {
    mStandIn.Journal("OpenUrl", {url});
    if (mStandIn.settings.openLinks) Device::OpenUrl(url);
}

void StandInActivity::Reply(std::string line) {
    mStandIn.AnswerLater([this, line = std::move(line)] {
        if (SceneObject* bridge = Scene::Find(mReplyObject)) bridge->SendMessage(mReplyMessage, line);
    });
}

int StandInActivity::RunCommand(std::string_view command, std::string_view parameter) {
    const StandInSettings& settings = mStandIn.settings;
    if (command == "buy") Buy(ReplyFields(parameter, 2)[0]);
    if (command == "restore") Restore();
    if (command == "ack") Acknowledge(parameter);
    if (command == "npa") return settings.npa;
    if (command == "isCN") return settings.isCN;
    if (command == "getADWidth") return settings.adWidth;
    return command == "getADHeight" ? settings.adHeight : 0;
}

// The result is "ITEM ORDER TIME RECEIPT".
void StandInActivity::Buy(std::string_view item) {
    using enum StandInSettings::Purchase;
    if (mStandIn.settings.purchase == Silence) return;
    if (mStandIn.settings.purchase == Refuse) return Reply("buy_err the purchase was refused");
    if (item.empty() || item.find('\n') != std::string_view::npos) return Reply("buy_err there is no such item");

    const std::string owned = Preferences::Get(kPurchasesKey);
    const std::int64_t number = NextOrderNumber(owned);
    const std::string result = fmt::format("{} {}-{} {} unpaid-receipt", item, DeviceId(), number,
                                           std::chrono::system_clock::to_time_t(Time::Calendar()));
    // The charge: from here on the purchase is pending until the game acknowledges it. A store that cannot record it
    // refuses it.
    if (!Preferences::SetIfSaved(kPurchasesKey, owned + result + '\n')) {
        return Reply("buy_err the store cannot record the purchase");
    }
    Preferences::Set(kLastOrderKey, std::to_string(number));
    Reply("buy_rst " + result);
}

void StandInActivity::Acknowledge(std::string_view order) {
    const std::string acknowledged = Preferences::Get(kAcknowledgedKey);
    if (order.empty() || order.find('\n') != std::string_view::npos) return;
    const std::vector<std::string_view> done = Lines(acknowledged);
    if (std::ranges::find(done, order) != done.end()) return;
    Preferences::Set(kAcknowledgedKey, fmt::format("{}{}\n", acknowledged, order));
}

void StandInActivity::Restore() {
    const std::string purchases = Preferences::Get(kPurchasesKey);
    for (const std::string_view result : Lines(purchases)) Reply(fmt::format("buy_rst {}", result));
    Reply("buy_restore");
}

void StandInActivity::LoadAd(std::string_view eventPrefix) {
    Reply(fmt::format("{}{}", eventPrefix, mStandIn.settings.adsLoad ? "Loaded" : "FailedToLoad no ad is available"));
}

void StandInActivity::ShowBanner() {
    mIsBannerShowing = true;
    if (!mStandIn.settings.clickAds) return;
    Reply("admob_banner onAdOpened");
    Reply("admob_banner onAdLeftApplication");
}

// The bridge answers this reply with another close, which must then be the last word.
void StandInActivity::CloseBanner() {
    if (std::exchange(mIsBannerShowing, false)) Reply("admob_banner onAdClosed");
}

void StandInActivity::ShowInterstitial() {
    Reply("admob_inters onAdOpened");
    if (mStandIn.settings.clickAds) Reply("admob_inters onAdLeftApplication");
    Reply("admob_inters onAdClosed");
}

void StandInActivity::ShowVideo() {
    Reply("admob_reward onRewardedVideoAdOpened");
    Reply("admob_reward onRewardedVideoStarted");
    if (mStandIn.settings.clickAds) Reply("admob_reward onRewardedVideoAdLeftApplication");
    if (!mStandIn.settings.skipVideos) {
        Reply("admob_reward onRewarded coins 5");
        Reply("admob_reward onRewardedVideoCompleted");
    }
    Reply("admob_reward onRewardedVideoAdClosed");
}

}  // namespace kw
