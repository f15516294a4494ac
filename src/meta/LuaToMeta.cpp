/*
 * Publishes store, lucky wheel and level page functions to Lua. Small templates wrap the member
 * functions so that a missing object is caught before the call, and Register ties the wrappers to
 * the names that scripts use.
 */
#include "meta/LuaToMeta.h"

#include <optional>

#include "engine/scene/SceneObject.h"
#include "meta/map/LevelUiStage.h"
#include "meta/store/CoinStoreHandler.h"
#include "meta/wheel/LuckySpinHandler.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToMeta {
namespace {

// Method and arguments are fixed at compile time, so each use is a plain function that takes just
// the handler from the script.
template <class Handler, auto Method, auto... Arguments>
void OnHandler(Handler* handler) {
    if (handler) (handler->*Method)(Arguments...);
}

// A flag that the script leaves out counts as false.
void ClickLuckySpinState(LuckySpinHandler* wheel, std::optional<bool> isSecondChance) {
    if (wheel) wheel->SetLuckySpinState(isSecondChance.value_or(false));
}

// Checks the page before Bind reads the call. Returning 0 tells Lua that there are no results.
template <auto Method>
int OnPage(lua_State* L) {
    return Get<Ref<LevelUiStage>>(L, 1) ? Bind<Method>(L) : 0;
}

// Unlike OnPage, it answers a missing page with a null value, as its caller expects a result.
int GetRadioArray(lua_State* L) {
    return Get<Ref<LevelUiStage>>(L, 1) ? Bind<&LevelUiStage::GetRadioArray>(L) : Put(L, nullptr);
}

}  // namespace

void Register(lua_State* L) {
    using Store = CoinStoreHandler;
    RgsM(L, "CookyStore")
        .Functions({
            {"GetStoreItem", Bind<&Store::GetStoreItem>},
            {"ShowMore", Bind<&OnHandler<Store, &Store::ShowMore>>},
            {"ShowLess", Bind<&OnHandler<Store, &Store::ShowLess>>},
        });

    using Wheel = LuckySpinHandler;
    // ClickClaim and ClickClosePopup both end in Claim and differ only in its flag.
    RgsM(L, "LuckySpinPopup")
        .Functions({
            {"ClickEnterPopup", Bind<&OnHandler<Wheel, &Wheel::OnEnterPopup>>},
            {"ClickStop", Bind<&OnHandler<Wheel, &Wheel::StartRound>>},
            {"ClickClaim", Bind<&OnHandler<Wheel, &Wheel::Claim, false>>},
            {"ClickClosePopup", Bind<&OnHandler<Wheel, &Wheel::Claim, true>>},
            {"ClickLuckySpinState", Bind<&ClickLuckySpinState>},
            {"SetSpinOneMore", Bind<&OnHandler<Wheel, &Wheel::SetSpinOneMore>>},
        });

    // SetItemSpecial accepts any call and has no effect.
    RgsClass<LevelUiStage, Component>(L, "BlockStage")
        .Functions({
            {"SetLinePosition", OnPage<&LevelUiStage::SetLinePosition>},
            {"SetItemGainStar", OnPage<&LevelUiStage::SetItemGainStar>},
            {"SetItemSpecial", [](lua_State*) { return 0; }},
            {"GetRadioArray", GetRadioArray},
            {"SetComeSoon", OnPage<&LevelUiStage::SetComeSoon>},
        });
}

}  // namespace kw::LuaToMeta
