/*
 * Registers the popup functions for scripts under the `libName` of `PopupAnimation`, each passing
 * its arguments to the component.
 */
#include <optional>

#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "scriptui/widgets/PopupAnimation.h"

namespace kw {
namespace {

// Without a function an empty reference is wrapped, and without a sound id `kOpeningSound` is
// used. A null popup is ignored.
void OpenPopup(PopupAnimation* popup, const std::optional<LuaFunctionRef>& onOpened, std::optional<int> soundId) {
    if (!popup) return;
    popup->ShowPopup(MakeDelegateV<>(onOpened.value_or(LuaFunctionRef())),
                     soundId.value_or(PopupAnimation::kOpeningSound));
}

void SetPopupState(PopupAnimation* popup, std::string_view trigger) {
    if (popup) popup->PopupAnimatorState(trigger);
}

}  // namespace

void PopupAnimation::Register(lua_State* L) {
    RgsM(L, libName).Functions({{"ShowPopup", Bind<OpenPopup>}, {"PopupState", Bind<SetPopupState>}});
}

}  // namespace kw
