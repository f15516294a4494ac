#include "app/standin/StandInActivity.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "app/platform/ReplyFields.h"
#include "app/standin/StandIn.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/package/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

constexpr std::string_view kDeviceIdKey = "standInDeviceId";
constexpr std::string_view kPurchasesKey = "standInPurchases";        // a record a line for each that was charged
constexpr std::string_view kAcknowledgedKey = "standInAcknowledged";  // an order id a line
constexpr std::string_view kLastOrderKey = "standInLastOrder";        // the number of the last order id given

// Two 32-bit numbers in hex: a plain file name and a single field of a reply, as a bill's name must be.
constexpr std::size_t kDeviceIdLength = 16;

// Order numbers up to here, and one more, are exact also as a script's number. A larger one is damage.
constexpr std::int64_t kLastOrderNumber = (std::int64_t{1} << 53) - 1;

bool IsDeviceId(std::string_view id) {
    return id.size() == kDeviceIdLength && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

using Values = std::map<std::string, std::string, std::less<>>;
Values KeptRecords();
void WriteCopy(const Values& values);

// Not from the engine's generator: a fixed seed must not make the order ids of two installs alike.
std::string DeviceId() {
    if (Preferences::Get(kDeviceIdKey).empty()) {
        std::random_device entropy;
        Preferences::Set(kDeviceIdKey, fmt::format("{:08x}{:08x}", entropy(), entropy()));
        WriteCopy(KeptRecords());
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

// The number of an order "DEVICE-N", when it is one that the store can have given.
std::optional<std::int64_t> NumberOf(std::string_view order) {
    const std::size_t dash = order.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<std::int64_t> number = ParseNumber<std::int64_t>(order.substr(dash + 1));
    return number && *number >= 0 && *number <= kLastOrderNumber ? number : std::nullopt;
}

// A record is the result "ITEM ORDER TIME RECEIPT" followed by its check, the CRC-32 of the result, so that damage
// cannot make a purchase that was never charged. One without a check was recorded before records had one.
std::string Sealed(std::string_view result) {
    return fmt::format("{} {:08x}", result, Checksum(result));
}

struct Record {
    std::string_view result;  // empty when the record fails its check
    bool isSealed = false;
};

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Record Judge(std::string_view record) {
    constexpr std::size_t kResultFields = 4;
    const std::size_t spaces = std::ranges::count(record, ' ');
    if (spaces == kResultFields - 1) {
        // Where damage has taken a space of a sealed record, the fields would shift, and a number become an order.
        const ReplyFields fields(record, kResultFields);
        if (IsDigits(fields[0]) && IsDigits(fields[2])) return {record, false};
        return {};
    }
    const std::size_t last = record.rfind(' ');
    if (spaces == kResultFields && Sealed(record.substr(0, last)) == record) return {record.substr(0, last), true};
    return {};
}

// The results that the store has charged, in the order of their charge, without those that fail their check.
std::vector<std::string> Charged() {
    std::vector<std::string> results;
    const std::string records = Preferences::Get(kPurchasesKey);
    for (const std::string_view record : Lines(records)) {
        if (const Record judged = Judge(record); !judged.result.empty()) results.emplace_back(judged.result);
    }
    return results;
}

// Above every number given before, as the counter, the purchases and the acknowledgements each remember them, so that
// damage to any of them, or to the device's id, never makes a new order id equal an old one. None when the numbers
// have run out.
std::optional<std::int64_t> NextOrderNumber() {
    const std::string purchases = Preferences::Get(kPurchasesKey);
    const std::string acknowledged = Preferences::Get(kAcknowledgedKey);
    std::int64_t last = ParseNumber<std::int64_t>(Preferences::Get(kLastOrderKey)).value_or(0);
    const std::vector<std::string_view> records = Lines(purchases);
    last = std::max<std::int64_t>(last, static_cast<std::int64_t>(records.size()));
    for (const std::string_view record : records) last = std::max(last, NumberOf(OrderOf(record)).value_or(0));
    for (const std::string_view order : Lines(acknowledged)) last = std::max(last, NumberOf(order).value_or(0));
    if (last >= kLastOrderNumber) return std::nullopt;
    return last + 1;
}

// The purchases that were charged and that the game has not acknowledged.
std::vector<std::string> Pending() {
    const std::string acknowledged = Preferences::Get(kAcknowledgedKey);
    const std::vector<std::string_view> lines = Lines(acknowledged);
    const std::unordered_set<std::string_view> done(lines.begin(), lines.end());
    std::vector<std::string> pending;
    for (std::string& result : Charged()) {
        const std::string_view order = OrderOf(result);
        if (!order.empty() && !done.contains(order)) pending.push_back(std::move(result));
    }
    return pending;
}

// The records are kept twice, as the saves are: in the preferences, and after them in a file of the stand-in's own
// that carries its own check, so that one damaged, cut or lost file costs none of them.
constexpr std::string_view kRecordKeys[] = {kAcknowledgedKey, kDeviceIdKey, kLastOrderKey, kPurchasesKey};
// Not a record: the check of the others, as the preferences carry theirs.
constexpr std::string_view kCopyCheckKey = "check";

std::filesystem::path CopyFile() {
    return StandIn::Directory() / "records.json";
}

const std::string& ValueOf(const Values& values, std::string_view key) {
    static const std::string kNone;
    const auto found = values.find(key);
    return found == values.end() ? kNone : found->second;
}

Values KeptRecords() {
    Values values;
    for (const std::string_view key : kRecordKeys) values.emplace(key, Preferences::Get(key));
    return values;
}

void WriteCopy(const Values& values) {
    Values sealed = values;
    sealed.emplace(kCopyCheckKey, Preferences::CheckOf(values));
    const std::filesystem::path file = CopyFile();
    try {
        std::filesystem::create_directories(file.parent_path());
        Files::Replace(file, ToJsonText(Json(sealed)));
    } catch (const std::exception& error) {
        Log::Error("the stand-in cannot keep its records in {} : {}", file.string(), ErrorText(error));
    }
}

// None when there is no copy. One that cannot be read or fails its check is named and kept aside.
std::optional<Values> ReadCopy() {
    const std::filesystem::path file = CopyFile();
    if (!Files::Exists(file)) return std::nullopt;
    try {
        const Json json = ParseJson(Files::ReadText(file));
        if (!json.is_object()) throw std::runtime_error(fmt::format("it holds a {}, not an object", json.type_name()));
        Values values;
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string())
                throw std::runtime_error(fmt::format("a value is a {}, not a text", value.type_name()));
            values.emplace(key, value.get<std::string>());
        }
        const auto check = values.find(kCopyCheckKey);
        const std::string sealedWith = check == values.end() ? std::string() : check->second;
        if (check != values.end()) values.erase(check);
        if (sealedWith != Preferences::CheckOf(values)) throw std::runtime_error("it fails its check");
        // Whatever the check covers, only the records are taken.
        Values records;
        for (const std::string_view key : kRecordKeys) records.emplace(key, ValueOf(values, key));
        return records;
    } catch (const std::exception& error) {
        Log::Error("the stand-in's records {} cannot be read : {}", file.string(), Shorten(ErrorText(error)));
        try {
            Log::Warning("the stand-in's records {} are kept as {}", file.string(), Files::KeepAside(file).string());
        } catch (const std::exception& keeping) {
            Log::Error("the stand-in's records {} cannot be kept aside : {}", file.string(), ErrorText(keeping));
        }
        return std::nullopt;
    }
}

// Of the two copies, what proves itself. A purchase record carries its own check, so those of both are taken, each
// order once: damage to either can neither lose a charge nor make one. An acknowledgement, the counter and the device
// id carry none, so they are taken from the copies that prove whole: from both when both do, as a later write may have
// reached one and not the other, and never from preferences that failed to read or failed their check.
Values Reconciled(const Values& kept, const Values& copy) {
    const bool isKeptWhole = !Preferences::IsDamaged();
    Values merged = kept;

    std::string purchases;
    std::unordered_set<std::string> orders;
    for (const Values* values : {&kept, &copy}) {
        const std::string& records = ValueOf(*values, kPurchasesKey);
        for (const std::string_view record : Lines(records)) {
            const Record judged = Judge(record);
            if (judged.result.empty() || !orders.emplace(OrderOf(judged.result)).second) continue;
            purchases += Sealed(judged.result) + '\n';
        }
    }
    merged[std::string(kPurchasesKey)] = purchases;

    std::vector<const Values*> whole = {&copy};
    if (isKeptWhole) whole.insert(whole.begin(), &kept);
    std::string acknowledged;
    std::unordered_set<std::string_view> done;
    std::int64_t last = -1;
    std::string id;
    for (const Values* values : whole) {
        for (const std::string_view order : Lines(ValueOf(*values, kAcknowledgedKey))) {
            if (done.insert(order).second) acknowledged += fmt::format("{}\n", order);
        }
        const std::optional<std::int64_t> counter = ParseNumber<std::int64_t>(ValueOf(*values, kLastOrderKey));
        if (counter && *counter >= 0 && *counter <= kLastOrderNumber) last = std::max(last, *counter);
        const std::string& deviceId = ValueOf(*values, kDeviceIdKey);
        if (id.empty() && IsDeviceId(deviceId)) id = deviceId;
    }
    merged[std::string(kAcknowledgedKey)] = acknowledged;
    if (last >= 0) merged[std::string(kLastOrderKey)] = std::to_string(last);
    if (!id.empty()) merged[std::string(kDeviceIdKey)] = id;
    return merged;
}

// After the preferences have judged their own records: the copy brings back what they lost, and is written again
// where it differs from them.
void ReconcileCopy() {
    const Values kept = KeptRecords();
    const std::optional<Values> copy = ReadCopy();
    const Values merged = copy ? Reconciled(kept, *copy) : kept;
    if (merged != kept) {
        Log::Warning("the stand-in's records in the preferences {} are mended from {}", Preferences::File().string(),
                     CopyFile().string());
        for (const auto& [key, value] : merged) {
            if (value.empty()) {
                Preferences::Remove(key);
            } else if (value != ValueOf(kept, key)) {
                Preferences::Set(key, value);
            }
        }
    }
    if (!copy || *copy != merged) WriteCopy(merged);
}

// What the store keeps in the preferences proves itself as the saves do. What fails is named with the file, which is
// kept aside once, and mended: a device id that the store cannot have made is replaced, which leaves its old
// purchases unmet; a counter out of range is set above every number in use; a record that fails its check is dropped.
// A record without a check, of a store before the checks, is sealed as it stands.
void JudgeRecords() {
    const std::string file = Preferences::File().string();
    bool isDamaged = false;
    const auto damage = [&](std::string_view what, std::string_view value) {
        FWDebugUtil::LogError("the stand-in's {0} \"{1}\" in the preferences {2} is damaged", what, Shorten(value),
                              file);
        if (!std::exchange(isDamaged, true)) Preferences::KeepCopyAside();
    };

    const std::string counter = Preferences::Get(kLastOrderKey);
    const std::optional<std::int64_t> number = ParseNumber<std::int64_t>(counter);
    if (!counter.empty() && !(number && *number >= 0 && *number <= kLastOrderNumber)) {
        damage("order counter", counter);
        Preferences::Remove(kLastOrderKey);
        if (const std::optional<std::int64_t> next = NextOrderNumber()) {
            Preferences::Set(kLastOrderKey, std::to_string(*next - 1));
        }
    }

    const std::string records = Preferences::Get(kPurchasesKey);
    std::string mended;
    for (const std::string_view record : Lines(records)) {
        const Record judged = Judge(record);
        if (judged.result.empty()) {
            // Without the receipt, which stays out of the log.
            const ReplyFields fields(record, 4);
            damage("purchase record",
                   record.substr(0, fields.Count() == 4 ? record.size() - fields[3].size() - 1 : record.size()));
        } else {
            mended += Sealed(judged.result) + '\n';
        }
    }
    if (mended != records) {
        // The numbers of dropped records stay given.
        if (const std::optional<std::int64_t> next = NextOrderNumber()) {
            Preferences::Set(kLastOrderKey, std::to_string(*next - 1));
        }
        Preferences::Set(kPurchasesKey, mended);
    }

    const std::string id = Preferences::Get(kDeviceIdKey);
    if (!id.empty() && !IsDeviceId(id)) {
        damage("device id", id);
        Preferences::Remove(kDeviceIdKey);
    }

    ReconcileCopy();
}

}  // namespace

void StandInActivity::Call(std::string_view method, const Args& args) {
    mStandIn.Journal(method, args);
    StandInSettings& settings = mStandIn.settings;
    if (method == "init_google") {
        JudgeRecords();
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
    if (method == "GetUniquePsuedoID") {
        JudgeRecords();
        return DeviceId();
    }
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

    JudgeRecords();
    const std::optional<std::int64_t> number = NextOrderNumber();
    if (!number) return Reply("buy_err the store has no order number left");
    const std::string result = fmt::format("{} {}-{} {} unpaid-receipt", item, DeviceId(), *number,
                                           std::chrono::system_clock::to_time_t(Time::Calendar()));
    // The charge: from here on the purchase is pending until the game acknowledges it. A store that cannot record it
    // refuses it.
    const std::string owned = Preferences::Get(kPurchasesKey);
    if (!Preferences::SetIfSaved(kPurchasesKey, owned + Sealed(result) + '\n')) {
        return Reply("buy_err the store cannot record the purchase");
    }
    Preferences::Set(kLastOrderKey, std::to_string(*number));
    WriteCopy(KeptRecords());
    Reply("buy_rst " + result);
}

void StandInActivity::Acknowledge(std::string_view order) {
    const std::string acknowledged = Preferences::Get(kAcknowledgedKey);
    if (order.empty() || order.find('\n') != std::string_view::npos) return;
    const std::vector<std::string_view> done = Lines(acknowledged);
    if (std::ranges::find(done, order) != done.end()) return;
    Preferences::Set(kAcknowledgedKey, fmt::format("{}{}\n", acknowledged, order));
    WriteCopy(KeptRecords());
}

void StandInActivity::Restore() {
    JudgeRecords();
    for (const std::string& result : Charged()) Reply(fmt::format("buy_rst {}", result));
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
