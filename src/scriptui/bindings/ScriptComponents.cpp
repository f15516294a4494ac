/*
 * Connects script functions to component events: a listener stores them in its widget event slots,
 * and another component calls one on every update.
 */
#include "scriptui/bindings/ScriptComponents.h"

#include "engine/scene/SceneObject.h"
#include "script/binding/ScriptCalls.h"

namespace kw {
namespace {

// The argument types come from the slot, so the script function gets whatever its event carries.
template <class... Args>
void Fill(std::function<void(Args...)>& slot, const LuaFunctionRef& function) {
    slot = MakeDelegateV<Args...>(function);
}

}  // namespace

KW_DEFINE_TYPE(ScriptListener) {}

void ScriptListener::SetScriptFunc(ScriptHandler handler, const LuaFunctionRef& function) {
    switch (handler) {
        case ScriptHandler::OnClick: return Fill(slots.onClick, function);
        case ScriptHandler::OnPointerDown: return Fill(slots.onPress, function);
        case ScriptHandler::OnSelect: return Fill(slots.onSelect, function);
        case ScriptHandler::OnDragStart: return Fill(slots.onDragStart, function);
        case ScriptHandler::OnDrag: return Fill(slots.onDrag, function);
        case ScriptHandler::OnDragStop: return Fill(slots.onDragEnd, function);
        case ScriptHandler::OnTooltip: return Fill(slots.onTooltip, function);
        // Handlers such as `OnPointerUp` end here and leave the slots as they were.
        default: return;
    }
}

KW_DEFINE_TYPE(UpdateComponent) {}

void UpdateComponent::Update() {
    VCall(fnUpdate);
}

KW_DEFINE_TYPE(GameIndexComponent) {}

}  // namespace kw
