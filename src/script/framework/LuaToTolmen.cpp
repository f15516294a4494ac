/*
 * Builds the script module that offers app and device facts as constants and the global settings
 * as getter and setter functions. Register creates the module, adds the functions and then fills
 * in the constants. Index and NewIndex serve a table that has such a module as its metatable: both
 * look the property up through PushEntry and call the script function stored there. The settings
 * live in host globals, so scripts and host work on the same values.
 */
#include "script/framework/LuaToTolmen.h"

#include <stdexcept>

#include "app/GameAppVers.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/AssetBundleUri.h"
#include "resources/GameDefine.h"
#include "resources/MBLocalization.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToTolmen {
namespace {

constexpr std::string_view libTolmen = "Tolmen.CONST";
constexpr std::string_view GameUseful = "Pro";

// Pushes the entry for argument 2 in the metatable of argument 1.
bool PushEntry(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        FWDebugUtil::LogError("failed get Tolmen metatable");
        return false;
    }
    lua_pushvalue(L, 2);
    // A raw read, so that a metatable of the metatable cannot answer for a name that is missing
    // here.
    lua_rawget(L, -2);
    return true;
}

// With these two the module can be the metatable of a table whose properties it holds as {getter, setter}.
int Index(lua_State* L) {
    // Fixes the layout: the table at 1, the name at 2, the metatable at 3 and the entry at 4.
    lua_settop(L, 2);
    if (!PushEntry(L) || !lua_istable(L, -1)) return Put(L, nullptr);
    const int top = lua_gettop(L);
    // Slot 1 of the entry is the getter, which receives just the table.
    lua_rawgeti(L, -1, 1);
    lua_pushvalue(L, 1);
    lua_call(L, 1, LUA_MULTRET);
    // The call removed the getter and its argument, so whatever lies above the entry is a result.
    // Returning 1 passes on the topmost one; a getter without results reads as nil.
    return lua_gettop(L) > top ? 1 : Put(L, nullptr);
}

int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (!PushEntry(L)) return 0;
    if (lua_istable(L, -1)) {
        // Slot 2 is the setter. It receives the table, the name and the value, and its results are
        // dropped.
        lua_rawgeti(L, -1, 2);
        for (int argument = 1; argument <= 3; ++argument) lua_pushvalue(L, argument);
        lua_call(L, 3, 0);
    } else {
        // A nil entry means that the name is unknown, any other value that it has no setter.
        // Either way the write is logged and dropped, and the script runs on.
        const bool isUnknown = lua_isnil(L, -1);
        FWDebugUtil::LogError(isUnknown ? "bad Tolmen property name : {0}" : "write to Tolmen constant : {0}",
                              Get<std::string>(L, 2));
    }
    return 0;
}

void SetL10nName(std::string_view zone) {
    // Without a localization instance the request is dropped, not kept for later.
    if (MBLocalization::instance) MBLocalization::instance->RetryLoad(zone);
}

void SetLetterBoxSize(std::string_view text) {
    GameDefine::clickSize = GameDefine::ParseFloatArray(text);
    // Leaves exactly two elements whatever the text held: a single number gets 0 as its partner,
    // and a third one is cut off.
    GameDefine::clickSize.resize(2);
}

std::optional<std::string> GetPrivacyUrl(std::string_view key) {
    // Without a route configuration the result holds no value, and no route is asked for.
    return GameAppVers::HasRouteCfg() ? std::optional(GameAppVers::GetRoute(key)) : std::nullopt;
}

void AddAppConstants(const RgsScope& scope) {
    scope.Constant("dataPath", AssetBundleUri::m_dir_root());
    scope.Constant("platform", AssetBundleUri::m_app_platform);
    scope.Constant("appSign", AssetBundleUri::m_app_sign);
    scope.Constant("appMaker", AssetBundleUri::m_app_maker);
    scope.Constant("GameUseful", GameUseful);
}

void AddDeviceConstants(const RgsScope& scope) {
    scope.Constant("ScreenWidth", Screen::Width());
    scope.Constant("ScreenHeight", Screen::Height());
    // Handed over as text, unlike the width and height, which are read once here and do not follow
    // a later change.
    scope.Constant("ScreenDpi", Format("{0}", Screen::Dpi()));

    const DeviceInfo& device = DeviceInfo::Get();
    scope.Constant("deviceName", device.name);
    // Scripts see the number of the enumerator, so reordering the enum changes what they compare
    // with. The same holds for GLType.
    scope.Constant("deviceType", static_cast<int>(device.type));
    scope.Constant("DeviceId", device.uniqueId);
    scope.Constant("SystemSoftware", device.operatingSystem);
    scope.Constant("ProcessorCount", device.processorCount);
    scope.Constant("ProcessorFrequency", device.processorMhz);
    scope.Constant("ProcessorType", device.processorType);
    scope.Constant("MemorySize", device.memoryMb);

    const GraphicsInfo graphics = DeviceInfo::Graphics();
    scope.Constant("GLID", graphics.deviceId);
    scope.Constant("GLName", graphics.name);
    scope.Constant("GLType", static_cast<int>(graphics.api));
    scope.Constant("GLVendor", graphics.vendor);
    scope.Constant("GLVendorID", graphics.vendorId);
    scope.Constant("GLVersion", graphics.version);
    scope.Constant("GLMemorySize", graphics.memoryMb);
    scope.Constant("GLMultiThreaded", graphics.multiThreaded);
    scope.Constant("GLShaderLevel", graphics.shaderLevel);
    scope.Constant("maxTextureSize", graphics.maxTextureSize);
}

}  // namespace

void Register(lua_State* L) {
    const RgsScope scope = RgsM(L, libTolmen);
    // Settings are bound by address, unlike the constants below, whose values are read during
    // registration. GetIsEditor yields the number 0, which Lua treats as true in a condition, so
    // scripts have to compare it.
    scope.Functions({
        {"__index", Index},
        {"__newindex", NewIndex},
        {"GetNoADS", Bind<&GameGlobal::NoADS>},
        {"SetNoADS", BindStore<&GameGlobal::NoADS>},
        {"GetIsEEA", Bind<&GameGlobal::IsEEA>},
        {"GetIsEditor", BindConstant<0>},
        {"GetIsHuaWei", BindConstant<false>},
        {"GetTestADS", Bind<&GameGlobal::TestADS>},
        {"SetTestADS", BindStore<&GameGlobal::TestADS>},
        {"SetFPS", BindStore<&GameGlobal::FPS>},
        {"GetFPS", Bind<&GameGlobal::FPS>},
        {"SetL10nName", Bind<SetL10nName>},
        {"GetOptIP", Bind<&GameGlobal::OptIP>},
        {"SetOptIP", BindStore<&GameGlobal::OptIP>},
        {"GetSwitchMusic", Bind<&GameGlobal::SwitchMusic>},
        {"SetSwitchMusic", BindStore<&GameGlobal::SwitchMusic>},
        {"SetLetterBoxSize", Bind<SetLetterBoxSize>},
        {"SetGoldInit", BindStore<&GameDefine::CoinsInit>},
        {"SetGoldDaily", BindStore<&GameDefine::CoinsDaily>},
        {"SetGoldAds", BindStore<&GameDefine::CoinsAds>},
        {"SetTapOffset", BindStore<&GameDefine::tapOffset>},
        {"SetDragForce", BindStore<&GameDefine::dragForce>},
        {"GetDragForce", Bind<&GameDefine::dragForce>},
        {"GetPrivacyUrl", Bind<GetPrivacyUrl>},
    });
    AddAppConstants(scope);
    AddDeviceConstants(scope);
}

}  // namespace kw::LuaToTolmen
