#include "script/framework/LuaToLoadAsset.h"

#include "app/scenes/SceneLoad.h"
#include "engine/core/AssetStore.h"
#include "resources/MBLocalization.h"
#include "resources/PkgBundleMgr.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "script/framework/LuaRgsXCode.h"

namespace kw::LuaToLoadAsset {
namespace {

// Argument 3, an extension, makes no difference: assets are named without one.
int LoadAsset(lua_State* L) {
    if (!CheckTypes<std::string_view, LuaFunctionRef>(L)) InvalidArguments("LoadAsset");
    const auto asset = SceneLoad::GetPreloadAsset(Get<std::string_view>(L, 1));
    if (asset) RCall(Get<LuaFunctionRef>(L, 2), asset);
    return 0;
}

void UnloadAsset(std::string_view name) {
    if (const auto asset = PkgBundleMgr::GetAsset(name)) AssetStore::Destroy(*asset);
}

template <class Pairs>
void SetFields(lua_State* L, int table, const Pairs& pairs) {
    for (const auto& [key, value] : pairs) {
        Put(L, value);
        LuaRaw::SetField(L, table, key);
    }
}

int LoadLangFile(lua_State* L) {
    const auto texts = MBLocalization::instance->LoadLuaTextFile(Get<std::string_view>(L, 1));
    if (!texts) return 0;
    lua_createtable(L, 0, static_cast<int>(texts->size()));
    SetFields(L, lua_gettop(L), *texts);
    return 1;
}

int LoadXCode(lua_State* L) {
    if (!lua_istable(L, 1) || !IsType<std::string_view>(L, 2)) return Put(L, false);
    const std::optional<std::string> text = PkgBundleMgr::ABLoadText(Get<std::string_view>(L, 2), ".txt");
    if (text) SetFields(L, 1, LuaRgsXCode::Parse(*text));
    return Put(L, text.has_value());
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "Tolmen")
        .Functions({
            {"LoadAsset", LoadAsset},
            {"UnloadAsset", Bind<UnloadAsset>},
            {"CacheAsset", Bind<PkgBundleMgr::Cache>},
            {"LoadLangFile", LoadLangFile},
            {"LoadXCode", LoadXCode},
        });
}

}  // namespace kw::LuaToLoadAsset
