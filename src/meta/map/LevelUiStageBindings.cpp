/*
 * Exposes the map page to scripts, with wrappers that check the first argument before they touch
 * the page.
 */
#include "engine/scene/SceneObject.h"
#include "meta/map/LevelUiStage.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

// The int that a Lua function returns counts its results, so 0 gives the script none.
template <auto Method>
int OnPage(lua_State* L) {
    return Get<Ref<LevelUiStage>>(L, 1) ? Bind<Method>(L) : 0;
}

// Without a page this hands the script a null, where `OnPage` returns no value.
int PutRadioArray(lua_State* L) {
    return Get<Ref<LevelUiStage>>(L, 1) ? Bind<&LevelUiStage::GetRadioArray>(L) : Put(L, nullptr);
}

}  // namespace

void LevelUiStage::Register(lua_State* L) {
    RgsClass<LevelUiStage, Component>(L, "BlockStage")
        .Functions({
            {"SetLinePosition", OnPage<&LevelUiStage::SetLinePosition>},
            {"SetItemGainStar", OnPage<&LevelUiStage::SetItemGainStar>},
            {"SetItemSpecial", [](lua_State*) { return 0; }},
            {"GetRadioArray", PutRadioArray},
            {"SetComeSoon", OnPage<&LevelUiStage::SetComeSoon>},
        });
}

}  // namespace kw
