/*
 * Gives the scripts their table of platform functions. Some entries bind a function of another
 * module directly; the wrappers here supply an instance, check an argument or keep an order of
 * steps. That order matters for purchases, where `DeleteBill` ends what `BuyItem` began.
 */
#include "app/platform/LuaToPlatform.h"

#include "app/platform/Bills.h"
#include "app/platform/GoogleFirebaseMgr.h"
#include "app/platform/GoogleGDPRMgr.h"
#include "app/platform/Platform.h"
#include "app/platform/Social.h"
#include "app/platform/iap.h"
#include "app/platform/nub_gameware.h"
#include "board/BlockGameSave.h"
#include "engine/core/Files.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToPlatform {
namespace {

void BuyItem(const std::string& itemName) {
    iap::instance->BuyItem(itemName);
}

void Restore() {
    iap::instance->Restore();
}

// Until a save holds the goods, the bill and the store are their only lasting trace: neither lets go of the purchase
// before that. A bill is named by its order.
void DeleteBill(const std::string& name) {
    // Without a save the bill stays, and a later `CheckBill` can raise the purchase again.
    if (!BlockGameSave::GetInstance().EnsureSaved()) return;
    Bills::DeleteBill(name);
    // The store is told last. If the run ends just before this, it still counts the purchase as
    // open and delivers it again.
    iap::instance->Acknowledge(name);
}

void OpenUrl(const std::optional<std::string>& url) {
    // A missing argument is an error, while an empty text is passed over silently.
    if (!url) return FWDebugUtil::LogError("openUrl parameters error");
    if (!url->empty()) Platform::GetActivity().OpenUrl(*url);
}

bool iOSSaveImg2Photo(const std::string& file) {
    // An empty name throws, but a name without a file only gives false. True means that the file
    // was there and was handed on, not that the gallery has it.
    if (file.empty()) throw ScriptError("bad file name ");
    if (!Files::Exists(file)) return false;
    AssetBundleUri::SaveImg2Gallery(file);
    return true;
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"OpenUrl", Bind<OpenUrl>},
        {"GetDeviceID", Bind<&iap::device_id>},
        {"GetIMEI", Bind<nub_gameware::DeviceIMEI>},
        {"FBLogin", Bind<Social::FBLogin>},
        {"MyShare", Bind<Social::MyShare>},
        {"Game_iOSSaveImg2Photo", Bind<iOSSaveImg2Photo>},
        {"BuyItem", Bind<BuyItem>},
        {"Restore", Bind<Restore>},
        {"DeleteBill", Bind<DeleteBill>},
        {"CheckBill", Bind<Bills::CheckBill>},
        {"OpenGDPR", Bind<GoogleGDPRMgr::ShowConsentForm>},
        {"Firebase_LogEvent", Bind<GoogleFirebaseMgr::LogEvent>},
        {"FirebaseEventLevelUp", Bind<GoogleFirebaseMgr::EventLevelUp>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToPlatform
