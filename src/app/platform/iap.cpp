/*
 * Sends purchase and other commands to the activity and hands its replies to the game. `Init`
 * creates an `iap_apple`, whose `do_init` and `do_cmd` reach the activity, where those of the base
 * only log. `do_init` passes on the object's name and the message that replies must use, so they
 * arrive in `CallbackFromPlugin`, which picks a handler by the first word. `MsgIn` is a second way
 * in: it queues a reply, and `Update` takes one from the queue each frame.
 */
#include "app/platform/iap.h"

#include <utility>

#include "app/GameApp.h"
#include "app/platform/Bills.h"
#include "app/platform/GoogleAdMobMgr.h"
#include "app/platform/GoogleMobileAdsComponent.h"
#include "app/platform/Platform.h"
#include "app/platform/ReplyFields.h"
#include "app/platform/Social.h"
#include "app/platform/nub_gameware.h"
#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"

namespace kw {
namespace {

constexpr const char* kReplyMessage = "CallbackFromPlugin";

// Makes a keyword known, so that its replies are not logged as unknown.
void Ignore(const ReplyFields&) {}

void OnBuyError(const ReplyFields& reply) {
    FWDebugUtil::Log("IAP err:{0}", Shorten(reply[1]));
    BrulUI2DParent::CallOnEvent("IAP_RST_ERR", {reply[1]});
}

// The result holds the receipt, which must stay out of the log.
void OnBuyResult(const ReplyFields& reply) {
    // The bill is written before the event goes out, so that the purchase outlasts a run that ends
    // before the goods are given. When no bill could be written, the event still goes out, with an
    // empty name.
    const std::string name = Bills::AddBill(reply[1]);
    FWDebugUtil::Log("IAP rst:{0}", name);
    BrulUI2DParent::CallOnEvent("IAP_RST_OK", {name, reply[1]});
}

void OnRestored(const ReplyFields&) {
    FWDebugUtil::Log("IAP restore.");
    BrulUI2DParent::CallOnEvent("IAP_RST_RECOVER");
}

void OnDeviceId(const ReplyFields& reply) {
    FWDebugUtil::Log("uuid rst:{0}", Shorten(reply[1]));
    // The word `null` brings no id, and the one from `DoInit` stays. A real id replaces it.
    if (reply[1] != "null") {
        iap::device_id = reply[1];
    } else if (iap::device_id.empty()) {
        return;
    }
    FWDebugUtil::Log("**** final device_id:[{0}]", Shorten(iap::device_id));
}

void OnHead(const ReplyFields& reply) {
    FWDebugUtil::Log(reply[1] == "fail" ? "head fail!!!" : "head ok: {0}", Shorten(reply[1]));
}

void OnConsentRegion(const ReplyFields& reply) {
    // Another answer leaves the flag as it was and raises no event.
    if (reply[1] == "1") {
        GameGlobal::IsEEA = 1;
        BrulUI2DParent::CallOnEvent("KITEWAVE_FLUSH_EEA");
    }
    FWDebugUtil::Log("eea {0}", GameGlobal::IsEEA);
}

template <AdSlot Slot>
void OnAdEvent(const ReplyFields& reply) {
    // The rest is cut a second time: `admob_banner onAdFailedToLoad no fill` gives
    // `onAdFailedToLoad` and `no fill`.
    const ReplyFields event(reply[1], 2);
    const SceneObject* host = GoogleAdMobMgr::GetSceneObject();
    // The object is missing before `GoogleAdMobMgr::Init`, and the component until a script adds
    // it. The event is then logged and dropped.
    auto* ads = host ? host->GetComponent<GoogleMobileAdsComponent>() : nullptr;
    if (!ads) return FWDebugUtil::Log("{0} notfoundobj", reply[0]);
    if (!ads->HandleEvent(Slot, event)) FWDebugUtil::Log("{0} unknown {1}", reply[0], Shorten(event[0]));
}

void OnShareChoice(const ReplyFields& reply) {
    constexpr std::string_view kSocialNetwork = "2";
    // Only this choice is acted on here; another one is just logged.
    if (reply[1] == kSocialNetwork) Social::ShareLink();
    FWDebugUtil::Log("share_rst {0}", Shorten(reply[1]));
}

constexpr std::pair<std::string_view, void (*)(const ReplyFields&)> kReplyHandlers[] = {
    {"buy_err", OnBuyError},
    {"buy_rst", OnBuyResult},
    {"buy_restore", OnRestored},
    {"uuid", OnDeviceId},
    {"head", OnHead},
    {"eea", OnConsentRegion},
    {"admob_banner", OnAdEvent<AdSlot::Banner>},
    {"admob_inters", OnAdEvent<AdSlot::Interstitial>},
    {"admob_reward", OnAdEvent<AdSlot::Rewarded>},
    {"share_rst", OnShareChoice},
    {"prompt", Ignore},
    {"lang", Ignore},
    {"debug", Ignore},
};

}  // namespace

KW_DEFINE_TYPE(iap) {
    // Registered under the same constant that `DoInit` sends to the activity, so the two names
    // cannot drift apart.
    type.Message(kReplyMessage, &iap::CallbackFromPlugin);
}

void iap::Init() {
    if (instance) return;
    instance = SceneObject::Create("iap_apple", GameApp::GetSceneObject()).AddComponent<iap_apple>();
    // Runs once the component has its owner, whose name it needs, and outside the constructor,
    // where the virtual `do_init` of the derived class would not be reached.
    instance->DoInit();
}

void iap::DoInit() {
    do_init(Owner().Name(), kReplyMessage);
    // Gives the game an id to work with until a `uuid` reply brings another.
    device_id = nub_gameware::DeviceIdForAdmob();
    FWDebugUtil::Log("do_init in device: {0}", device_id);
}

void iap::do_init(const std::string&, const std::string&) {
    FWDebugUtil::Log("null func: do_init");
}

int iap::do_cmd(const std::string& cmd, const std::string&) {
    FWDebugUtil::Log("null func: do_cmd:{0}", cmd);
    // To the ad requests, which ask for `npa` this way, this reads as a no.
    return 0;
}

void iap::BuyItem(const std::string& itemName) {
    // Two fixed zeros follow the item: `gold_1` is sent as `gold_1 0 0`.
    do_cmd("buy", itemName + " 0 0");
}

void iap::Restore() {
    do_cmd("restore", "");
}

void iap::Acknowledge(const std::string& order) {
    do_cmd("ack", order);
}

void iap::CallbackFromPlugin(const std::string& reply) {
    // Two fields keep the rest whole, spaces included, for the handler to cut further. An empty
    // reply has one empty field, matches no keyword and is logged as unknown.
    const ReplyFields fields(reply, 2);
    for (const auto& [keyword, handle] : kReplyHandlers) {
        if (keyword == fields[0]) return handle(fields);
    }
    FWDebugUtil::Log("unknown rst:{0}", Shorten(reply));
}

void iap::MsgIn(std::string reply) {
    // `Update` takes from the same queue, so the lock lets replies come in from another thread.
    const std::scoped_lock lock(mQueueMutex);
    asyncQueue.push_back(std::move(reply));
}

// The lock is given up before the handler runs, which may cause the next reply.
void iap::Update() {
    std::unique_lock lock(mQueueMutex);
    if (asyncQueue.empty()) return;
    // One reply a frame, in the order of arrival: three queued together take three frames.
    const std::string reply = std::move(asyncQueue.front());
    asyncQueue.pop_front();
    lock.unlock();

    // The reply has already left the queue, so one that throws is logged and dropped, and does not
    // hold up those behind it.
    try {
        CallbackFromPlugin(reply);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("asyncQueue dequeue err:{0}", ErrorText(error));
    }
}

KW_DEFINE_TYPE(iap_apple) {}

void iap_apple::do_init(const std::string& object, const std::string& method) {
    // From here on the activity knows where to send its replies.
    Platform::GetActivity().Call("init_google", {object, method});
}

int iap_apple::do_cmd(const std::string& cmd, const std::string& param) {
    return Platform::GetActivity().CallForInt("cmd_google", {cmd, param});
}

}  // namespace kw
