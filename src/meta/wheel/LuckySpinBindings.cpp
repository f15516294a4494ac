/*
 * Publishes the wheel's actions to Lua as one module and checks the wheel before each call.
 */
#include <optional>

#include "engine/scene/SceneObject.h"
#include "meta/wheel/LuckySpinHandler.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

// The arguments are fixed at compile time, so one method can serve two names: ClickClaim calls
// Claim(false) and ClickClosePopup calls Claim(true).
template <auto Method, auto... Arguments>
void OnWheel(LuckySpinHandler* wheel) {
    if (wheel) (wheel->*Method)(Arguments...);
}

// An empty flag counts as false, which readies the first spin.
void ClickLuckySpinState(LuckySpinHandler* wheel, std::optional<bool> isSecondChance) {
    if (wheel) wheel->SetLuckySpinState(isSecondChance.value_or(false));
}

}  // namespace

void LuckySpinHandler::Register(lua_State* L) {
    RgsM(L, "LuckySpinPopup")
        .Functions({
            {"ClickEnterPopup", Bind<&OnWheel<&LuckySpinHandler::OnEnterPopup>>},
            {"ClickStop", Bind<&OnWheel<&LuckySpinHandler::StartRound>>},
            {"ClickClaim", Bind<&OnWheel<&LuckySpinHandler::Claim, false>>},
            {"ClickClosePopup", Bind<&OnWheel<&LuckySpinHandler::Claim, true>>},
            {"ClickLuckySpinState", Bind<&ClickLuckySpinState>},
            {"SetSpinOneMore", Bind<&OnWheel<&LuckySpinHandler::SetSpinOneMore>>},
        });
}

}  // namespace kw
