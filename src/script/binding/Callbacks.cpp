/*
 * Runs script functions for the host and ties them to widget events. EventDelegate_Set keeps an
 * event's script handler in a component on the widget's own scene object, and VCall invokes it
 * when the event fires. PCallCreate and PCall work as a pair: the first lays out the stack, the
 * caller pushes the arguments, and the second makes the protected call from the same `top`.
 */
#include "script/binding/Callbacks.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

// The script subscriber of one event of a widget on the same object.
class LuaEventDelegate : public Component {
    KW_TYPE(LuaEventDelegate, Component);

public:
    static LuaEventDelegate* Find(const Component& widget, const Event<>& event) {
        for (LuaEventDelegate* entry : widget.Owner().GetComponents<LuaEventDelegate>()) {
            if (entry->mWidget == &widget && entry->mEvent == &event) return entry;
        }
        return nullptr;
    }

    static LuaEventDelegate& Add(const Component& widget, Event<>& event) {
        auto& entry = widget.Owner().AddComponent<LuaEventDelegate>();
        entry.mWidget = widget;
        entry.mEvent = &event;
        // m_function is read when the event fires, so EventDelegate_Set can swap the handler
        // without subscribing again.
        event.Subscribe(entry, [&entry] { VCall(entry.m_function); });
        return entry;
    }

    LuaFunctionRef m_function;

private:
    Ref<const Component> mWidget;
    const Event<>* mEvent = nullptr;
};

KW_DEFINE_TYPE(LuaEventDelegate) {}

}  // namespace

int PCallCreate(lua_State* L, const LuaFunctionRef& function) {
    const int top = lua_gettop(L);
    LuaRaw::PushTraceback(L);
    function.Push(L);
    return top;
}

void PCall(lua_State* L, int top, int arguments, int results) {
    // With top 3, the traceback handler is at 4 and results start at 5. After a failure the nils
    // start at 4, so results are to be read from the stack top.
    if (lua_pcall(L, arguments, results, top + 1) == 0) return;
    const std::string message = LuaRaw::ErrorMessage(L);
    lua_settop(L, top);
    FWDebugUtil::LogError("[PCall error]{0}", message);
    lua_settop(L, top + results);
}

void VCall(const LuaFunctionRef& function) {
    if (function) function.Call(LuaToAddonMgr::m_L);
}

void EventDelegate_Set(lua_State* L, Component& widget, Event<>& event) {
    const LuaFunctionRef function = Get<LuaFunctionRef>(L, 3);
    LuaEventDelegate* entry = LuaEventDelegate::Find(widget, event);
    if (function) {
        (entry ? *entry : LuaEventDelegate::Add(widget, event)).m_function = function;
    } else if (entry) {
        entry->DestroyNow();
    }
}

}  // namespace kw
