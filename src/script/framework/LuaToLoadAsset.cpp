/*
 * Hands preloaded assets to script callbacks, and lets scripts cache assets or destroy them by
 * name.
 */
#include "script/framework/LuaToLoadAsset.h"

#include "app/scenes/SceneLoad.h"
#include "engine/core/AssetStore.h"
#include "resources/PkgBundleMgr.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LuaToLoadAsset {
namespace {

// Argument 3, an extension, makes no difference: assets are named without one.
int LoadAsset(lua_State* L) {
    if (!CheckTypes<std::string_view, LuaFunctionRef>(L)) InvalidArguments("LoadAsset");
    const auto asset = SceneLoad::GetPreloadAsset(Get<std::string_view>(L, 1));
    // The callback runs before `LoadAsset` returns, and only when an asset was found; otherwise
    // there is neither a call nor an error. `RCall` logs a failure inside it.
    if (asset) RCall(Get<LuaFunctionRef>(L, 2), asset);
    return 0;
}

void UnloadAsset(std::string_view name) {
    // A name for which the manager has no asset is passed over silently.
    if (const auto asset = PkgBundleMgr::GetAsset(name)) AssetStore::Destroy(*asset);
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"LoadAsset", LoadAsset},
        {"UnloadAsset", Bind<UnloadAsset>},
        {"CacheAsset", Bind<PkgBundleMgr::Cache>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToLoadAsset
