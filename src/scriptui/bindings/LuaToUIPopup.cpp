/*
 * Lets scripts open a popup and trigger its animator states; both functions do nothing for a null
 * popup.
 */
#include "scriptui/bindings/LuaToUIPopup.h"

#include <optional>

#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "scriptui/widgets/PopupAnimation.h"

namespace kw::LuaToUIPopup {
namespace {

void ShowPopup(PopupAnimation* popup, const std::optional<LuaFunctionRef>& onOpened, std::optional<int> soundId) {
    if (!popup) return;
    // Both extras are optional: a missing function becomes an empty reference, and a missing sound
    // becomes `kOpeningSound`.
    popup->ShowPopup(MakeDelegateV<>(onOpened.value_or(LuaFunctionRef())),
                     soundId.value_or(PopupAnimation::kOpeningSound));
}

void PopupState(PopupAnimation* popup, std::string_view trigger) {
    if (popup) popup->PopupAnimatorState(trigger);
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "UIPopup").Functions({{"ShowPopup", Bind<ShowPopup>}, {"PopupState", Bind<PopupState>}});
}

}  // namespace kw::LuaToUIPopup
