#include "script/framework/LuaToGameFunc.h"

#include <unordered_map>

#include "app/GameApp.h"
#include "app/platform/nub_gameware.h"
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

namespace kw::LuaToGameFunc {
namespace {

bool LoadModule(std::string_view name) {
    return LuaToAddonMgr::GetModule(name) != nullptr;
}

bool RetryLoadModule(std::string_view name) {
    AddonStruct* module = LuaToAddonMgr::FindModule(name);
    if (!module || !module->m_Ref_Module) return LoadModule(name);
    LuaToAddonMgr::LoadModuleScript(*module);
    return true;
}

int AddonLoadCallback(lua_State* L) {
    LuaToAddonMgr::AddonLoadedCallback = MakeDelegateV<std::string_view>(GetOr(L, 1, LuaFunctionRef()));
    return 0;
}

int PCallLuaFile(lua_State* L) {
    constexpr int kEnvironment = 3;
    constexpr int kHandler = 4;
    const std::string path = Get<std::string>(L, 1);
    lua_settop(L, kEnvironment);
    LuaRaw::PushTraceback(L);
    if (!LuaToAddonMgr::LoadRawFile(path, ".bytes")) return 0;
    if (lua_istable(L, kEnvironment)) {
        lua_pushvalue(L, kEnvironment);
        lua_setfenv(L, -2);
    }
    if (lua_pcall(L, 0, LUA_MULTRET, kHandler) == 0) return lua_gettop(L) - kHandler;
    FWDebugUtil::LogError("[CallLuaFile] failed call file {0}, err {1}", path, Get<std::string>(L, -1));
    return 0;
}

int PCall(lua_State* L) {
    if (!IsArg(L, 1)) lua_pushnil(L);
    LuaRaw::PushTraceback(L);
    lua_insert(L, 1);
    const bool succeeded = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 1) == 0;
    if (!succeeded) FWDebugUtil::LogError("[PCall] failed : {0}", Get<std::string>(L, -1));
    Put(L, succeeded);
    lua_replace(L, 1);
    return lua_gettop(L);
}

int Check(lua_State* L) {
    switch (lua_type(L, 1)) {
        case LUA_TNUMBER: return Put(L, lua_tonumber(L, 1) != 0);
        case LUA_TLIGHTUSERDATA: return Put(L, lua_touserdata(L, 1) != nullptr);
        case LUA_TUSERDATA: return Put(L, HostObjects::Find(L, 1) != nullptr);
        default: return Put(L, Get<bool>(L, 1));
    }
}

std::optional<int> LuaGcSet(const std::optional<std::string_view>& option, int value) {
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
    return static_cast<double>(TinyPerf::GetTick());
}

// Argument 2 is a name, for the script's own readers.
int CreateTimer(lua_State* L) {
    if (!IsType<LuaFunctionRef>(L, 1)) throw ScriptError("bad timer update function");
    GlobalTimer::instance->CreateTimer(Get<LuaFunctionRef>(L, 1), static_cast<GlobalTimer::TimerType>(Get<int>(L, 3)));
    return 0;
}

int GetTimerQueue(lua_State* L) {
    if (const auto object = Get<Ref<SceneObject>>(L, 1)) {
        return Put(L, object->GetOrAddComponent<LuaTimerQueue>().Table());
    }
    if (const HostObject* other = HostObjects::Find(L, 1)) {
        FWDebugUtil::LogError("timer queue self pointer is bad type : {0} = {1}", other->ClassName(),
                              other->ToString());
    } else {
        FWDebugUtil::LogError("timer queue self pointer is null");
    }
    return 0;
}

// Keeps a value alive under a key. The host never calls it.
int InsertEvent(lua_State* L) {
    static std::unordered_map<int, LuaRef> handlers;
    lua_settop(L, 2);
    handlers[Get<int>(L, 1)] = LuaRef(L, 2);
    return 0;
}

template <SystemLanguage Language>
bool IsLanguage() {
    return DeviceInfo::Language() == Language;
}

void FlushGold() {
    BrulUI2DParent::CallOnEvent("KITEWAVE_FLUSH_GOLD");
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "Tolmen")
        .Functions({
            {"LoadModule", Bind<LoadModule>},
            {"AddonLoadRetry", Bind<RetryLoadModule>},
            {"AddonLoadCallback", AddonLoadCallback},
            {"PCallLuaFile", PCallLuaFile},
            {"PCall", PCall},
            {"Check", Check},
            {"MakeLangAssetUri", Bind<MBLocalization::MakeLangAssetUri>},
            {"LuaGcSet", Bind<LuaGcSet>},
            {"GetRandomName", Bind<GetRandomName>},
            {"GetTickCount", Bind<GameApp::GetTickCount>},
            {"GetUpdateTickCount", Bind<GetUpdateTickCount>},
            {"GetPerfTick", Bind<GetPerfTick>},
            {"_Internal_CreateTimer", CreateTimer},
            {"_Internal_GetTimerQueue", GetTimerQueue},
            {"_Internal_InsertEvent", InsertEvent},
            {"FlushGold", Bind<FlushGold>},
            {"IsCN", Bind<IsLanguage<SystemLanguage::Chinese>>},
            {"IsJP", Bind<IsLanguage<SystemLanguage::Japanese>>},
            {"GetLang", Bind<nub_gameware::GetCurLang>},
            {"IsIOS", BindConstant<0>},
        });
}

}  // namespace kw::LuaToGameFunc
