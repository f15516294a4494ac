/*
 * Builds the script module `Tolmen`. `Register` collects the function tables of this namespace and
 * of its neighbours in a map by name, then adds them to the module in the sequence of `kOrder`; a
 * new function therefore needs an entry both in its table and in that list. Functions with plain
 * parameters and results go through `Bind`, while those with varying arguments or results work on
 * the Lua stack themselves. Timers and language texts come from the shared `GlobalTimer` and
 * `MBLocalization` instances, which must exist before scripts call in.
 */
#include "script/framework/LuaToGameFunc.h"

#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "app/GameApp.h"
#include "app/LuaToAppLoad.h"
#include "app/debuglink/LuaToGMConfig.h"
#include "app/net/LuaToHttpRequest.h"
#include "app/platform/LuaToGoogleMobileAds.h"
#include "app/platform/LuaToPlatform.h"
#include "app/platform/nub_gameware.h"
#include "app/scenes/LuaToScenes.h"
#include "engine/core/Text.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/SceneObject.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "resources/MBLocalization.h"
#include "resources/TinyPerf.h"
#include "resources/tables/TidyAutoNamed.h"
#include "script/GlobalTimer.h"
#include "script/LuaTimerQueue.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "script/framework/LuaToFiles.h"
#include "script/framework/LuaToLoadAsset.h"
#include "script/framework/LuaToLogger.h"
#include "script/framework/LuaToNetwork.h"
#include "script/framework/LuaToPlaySound.h"
#include "script/framework/LuaToXCode.h"

namespace kw::LuaToGameFunc {
namespace {

bool LoadModule(std::string_view name) {
    return LuaToAddonMgr::GetModule(name) != nullptr;
}

bool RetryLoadModule(std::string_view name) {
    AddonStruct* module = LuaToAddonMgr::FindModule(name);
    // A module that is unknown, or has no `m_Ref_Module` yet, takes the ordinary way. Only one
    // that has it gets its script loaded again.
    if (!module || !module->m_Ref_Module) return LoadModule(name);
    LuaToAddonMgr::LoadModuleScript(*module);
    return true;
}

int AddonLoadCallback(lua_State* L) {
    // There is one such callback, and each call replaces the last. The empty handle used as the
    // fallback makes an empty delegate, which removes it. A failure in the script function is
    // logged by `RCall` and does not reach the loader.
    LuaToAddonMgr::AddonLoadedCallback = MakeDelegateV<std::string_view>(GetOr(L, 1, LuaFunctionRef()));
    return 0;
}

int PCallLuaFile(lua_State* L) {
    constexpr int kEnvironment = 3;
    constexpr int kHandler = 4;
    const std::string path = Get<std::string>(L, 1);
    // Cuts surplus arguments and fills missing ones with nil, so that the handler pushed next lies
    // exactly at index 4.
    lua_settop(L, kEnvironment);
    LuaRaw::PushTraceback(L);
    if (!LuaToAddonMgr::LoadRawFile(path, ".bytes")) return 0;
    if (lua_istable(L, kEnvironment)) {
        lua_pushvalue(L, kEnvironment);
        // Takes the table off the stack and makes it the environment of the chunk below it.
        // Without a table at index 3 the chunk keeps the environment it was loaded with.
        lua_setfenv(L, -2);
    }
    // The results lie above the handler: a chunk that returns two values leaves the top at 6, and
    // 6 - 4 = 2 of them go to the caller.
    if (lua_pcall(L, 0, LUA_MULTRET, kHandler) == 0) return lua_gettop(L) - kHandler;
    FWDebugUtil::LogError("[CallLuaFile] failed call file {0}, err {1}", path, Shorten(Get<std::string>(L, -1)));
    // After a failure the caller gets no values at all; the message goes to the log only,
    // shortened.
    return 0;
}

int PCall(lua_State* L) {
    // Without arguments there would be nothing to call. The nil makes the protected call fail in
    // the ordinary way, with false and a message.
    if (!IsArg(L, 1)) lua_pushnil(L);
    LuaRaw::PushTraceback(L);
    // The handler must lie below the function, since `lua_pcall` removes the function and its
    // arguments but has to find the handler at a fixed index.
    lua_insert(L, 1);
    // Handler and function are not arguments: for `PCall(f, 1, 2)` the stack holds four values,
    // and 4 - 2 = 2 are passed.
    const bool succeeded = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 1) == 0;
    if (!succeeded) FWDebugUtil::LogError("[PCall] failed : {0}", Get<std::string>(L, -1));
    Put(L, succeeded);
    // The flag takes the handler's slot and so becomes the first result. If `f` returns 7 and 8,
    // the script gets true, 7, 8; after an error it gets false and the message.
    lua_replace(L, 1);
    return lua_gettop(L);
}

// Stricter than Lua's own truth, in which 0 and every userdata count as true. Here the number 0, a
// null light pointer and a userdata without a host object give false.
int Check(lua_State* L) {
    switch (lua_type(L, 1)) {
        case LUA_TNUMBER: return Put(L, lua_tonumber(L, 1) != 0);
        case LUA_TLIGHTUSERDATA: return Put(L, lua_touserdata(L, 1) != nullptr);
        case LUA_TUSERDATA: return Put(L, HostObjects::Find(L, 1) != nullptr);
        default: return Put(L, Get<bool>(L, 1));
    }
}

std::optional<int> LuaGcSet(const std::optional<std::string_view>& option, int value) {
    // Without an option nothing is set, and the answer is empty too.
    if (!option) return std::nullopt;
    return GlobalTimer::instance->SetCollectionOption(*option, value);
}

std::string GetRandomName(bool isGirl) {
    return TidyAutoNamed::Get1(!isGirl);
}

int GetUpdateTickCount() {
    return GlobalTimer::instance->TickUpdate();
}

double GetPerfTick() {
    // Script numbers are doubles, which hold whole ticks exactly up to 2^53.
    return static_cast<double>(TinyPerf::GetTick());
}

// Argument 2 is a name, for the script's own readers.
int CreateTimer(lua_State* L) {
    // Checked here, so that a wrong argument is reported to the script that passed it and not when
    // the timer first runs.
    if (!IsType<LuaFunctionRef>(L, 1)) throw ScriptError("bad timer update function");
    // Argument 3 is the number of a `TimerType`. The cast does not check it, so the scripts'
    // numbers have to agree with the enum.
    GlobalTimer::instance->CreateTimer(Get<LuaFunctionRef>(L, 1), static_cast<GlobalTimer::TimerType>(Get<int>(L, 3)));
    return 0;
}

int GetTimerQueue(lua_State* L) {
    if (const auto object = Get<Ref<SceneObject>>(L, 1)) {
        // The queue is a component of the scene object itself, so later calls for the same object
        // find the one added before.
        return Put(L, object->GetOrAddComponent<LuaTimerQueue>().Table());
    }
    // Separates a host object of the wrong kind, which can be named in the log, from no host
    // object at all. In both cases the script gets no value instead of an error.
    if (const HostObject* other = HostObjects::Find(L, 1)) {
        FWDebugUtil::LogError("timer queue self pointer is bad type : {0} = {1}", other->ClassName(),
                              other->ToString());
    } else {
        FWDebugUtil::LogError("timer queue self pointer is null");
    }
    return 0;
}

int LoadLangFile(lua_State* L) {
    const auto texts = MBLocalization::instance->LoadLuaTextFile(Get<std::string_view>(L, 1));
    // Without texts the script gets no value, which it can tell from the empty table of a file
    // with no entries.
    if (!texts) return 0;
    // The size is known, so the table gets room for all keys at once and need not grow while it is
    // filled.
    lua_createtable(L, 0, static_cast<int>(texts->size()));
    // A fixed index, because each `Put` moves the top: -1 would then mean the text and not the
    // table.
    const int table = lua_gettop(L);
    for (const auto& [key, text] : *texts) {
        Put(L, text);
        LuaRaw::SetField(L, table, key);
    }
    return 1;
}

// A template, so that each language yields a function of its own without parameters, which `Bind`
// can take as its argument.
template <SystemLanguage Language>
bool IsLanguage() {
    return DeviceInfo::Language() == Language;
}

void FlushGold() {
    BrulUI2DParent::CallOnEvent("KITEWAVE_FLUSH_GOLD");
}

// The rest of the module lives with what it serves.
constexpr RgsScope::Function kOwnFunctions[] = {
    {"LoadModule", Bind<LoadModule>},
    {"AddonLoadRetry", Bind<RetryLoadModule>},
    {"AddonLoadCallback", AddonLoadCallback},
    {"PCallLuaFile", PCallLuaFile},
    {"PCall", PCall},
    {"Check", Check},
    {"LoadLangFile", LoadLangFile},
    {"MakeLangAssetUri", Bind<MBLocalization::MakeLangAssetUri>},
    {"LuaGcSet", Bind<LuaGcSet>},
    {"IsCN", Bind<IsLanguage<SystemLanguage::Chinese>>},
    {"IsJP", Bind<IsLanguage<SystemLanguage::Japanese>>},
    {"GetLang", Bind<nub_gameware::GetCurLang>},
    {"GetRandomName", Bind<GetRandomName>},
    {"GetTickCount", Bind<GameApp::GetTickCount>},
    {"GetUpdateTickCount", Bind<GetUpdateTickCount>},
    {"GetPerfTick", Bind<GetPerfTick>},
    {"_Internal_CreateTimer", CreateTimer},
    {"_Internal_GetTimerQueue", GetTimerQueue},
    {"FlushGold", Bind<FlushGold>},
    {"IsIOS", BindConstant<0>},
};

// The order in which the module takes its functions.
constexpr std::string_view kOrder[] = {
    "LoadModule",
    "AddonLoadRetry",
    "AddonLoadCallback",
    "PCallLuaFile",
    "PCall",
    "Check",
    "LoadXCode",
    "LoadLangFile",
    "MakeLangAssetUri",
    "LuaGcSet",
    "OpenUrl",
    "IsDir",
    "IsFileExists",
    "VerifyFileDir",
    "VerifyDir",
    "SaveDataText",
    "LoadDataText",
    "LoadEncryptDataText",
    "SaveEncryptDataText",
    "DeleteFile",
    "DeleteFileByType",
    "GetPwdMD5",
    "GetDeviceID",
    "IsCN",
    "IsJP",
    "GetLang",
    "GetIMEI",
    "FBLogin",
    "StringCompress",
    "StringUncompress",
    "MyShare",
    "GetRandomName",
    "GetTickCount",
    "GetUpdateTickCount",
    "GetPerfTick",
    "LoadScene",
    "SceneLoad_GetProgress",
    "SceneLoad_IsLoading",
    "SceneLoad_Preload",
    "CameraFade_StartAlphaFade",
    "AppLoad_PostRequest",
    "AppLoad_WaitRequest",
    "AppLoad_SetTicker",
    "AppLoad_SetStarted",
    "AppLoad_GetInstance",
    "PoolManager_LoadData",
    "_Internal_CreateTimer",
    "_Internal_GetTimerQueue",
    "_Internal_InsertEvent",
    "FlushGold",
    "LoadAsset",
    "UnloadAsset",
    "CacheAsset",
    "Log",
    "LogNote",
    "LogError",
    "LogWarning",
    "LogPerf",
    "GMReconnect",
    "GMLoad",
    "SetGMConfig",
    "GetGMConfig",
    "GetGMConnected",
    "StrIsIP",
    "AdMobInstall",
    "AdMobReset",
    "AdMobRequestRewardBasedVideo",
    "AdMobRequestInterstitial",
    "AdMobRequestBanner",
    "AdMobCloseBanner",
    "AdMobShowRewardBasedVideo",
    "AdMobShowInterstitial",
    "AdMobShowBanner",
    "AdMobSetStatus",
    "AdMobClearReward",
    "AdMobGetInstance",
    "AdMobStatic",
    "NetWWWRequest",
    "NetStopWWWRequest",
    "NetGetPing",
    "Game_PlaySound",
    "Game_StopSound",
    "Game_PlayMusic",
    "Game_StopMusic",
    "Game_SetMuteMusic",
    "Game_IsSoundPlaying",
    "Game_SetSoundEnable",
    "Game_SetMusicEnable",
    "Game_GetSoundEnable",
    "Game_GetMusicEnable",
    "Game_GetMusicVolume",
    "Game_GetSoundVolume",
    "Game_SetMusicVolume",
    "Game_SetSoundVolume",
    "Game_EncryptString",
    "Game_iOSSaveImg2Photo",
    "BuyItem",
    "Restore",
    "IsIOS",
    "DeleteBill",
    "CheckBill",
    "OpenGDPR",
    "Firebase_LogEvent",
    "FirebaseEventLevelUp",
};

}  // namespace

// A function that no file provides, or that has no place in the order, would be lost to scripts: the start fails
// instead.
void Register(lua_State* L) {
    // The sequence of the groups does not matter to scripts, since `kOrder` alone decides in which
    // order the functions are added.
    const std::span<const RgsScope::Function> groups[] = {
        kOwnFunctions,
        LuaToXCode::Functions(),
        LuaToLoadAsset::Functions(),
        LuaToFiles::Functions(),
        LuaToPlatform::Functions(),
        LuaToScenes::Functions(),
        LuaToAppLoad::Functions(),
        LuaToLogger::Functions(),
        LuaToNetwork::Functions(),
        LuaToGMConfig::Functions(),
        LuaToGoogleMobileAds::Functions(),
        LuaToHttpRequest::Functions(),
        LuaToPlaySound::Functions(),
    };
    std::unordered_map<std::string_view, lua_CFunction> byName;
    for (const auto group : groups) {
        for (const auto& [name, function] : group) byName.emplace(name, function);
    }
    // Catches a function that was added to a table but not to `kOrder`, before the module is
    // touched. Equal counts do not prove equal names: with one name misspelled in the list this
    // test passes, and the lookup in the loop below fails instead.
    if (byName.size() != std::size(kOrder)) throw std::logic_error("Tolmen: a function is twice or out of the order");

    const RgsScope scope = RgsM(L, "Tolmen");
    for (const std::string_view name : kOrder) {
        const auto found = byName.find(name);
        if (found == byName.end()) throw std::logic_error(fmt::format("Tolmen: no function {}", name));
        scope.FunctionX(name, found->second);
    }
}

}  // namespace kw::LuaToGameFunc
