/*
 * Carries host calls into script functions. `PCallCreate` lays the handler and the function on the
 * stack, the caller pushes the arguments, and `PCall` runs them and evens out the stack after a
 * failure.
 */
#include "script/binding/ScriptCalls.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/events/Callbacks.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

// The script entry of a widget's callback list.
class LuaEventDelegate : public Callback {
public:
    // The callback captures `this`, so an entry has to stay at its address; the list gets it as a
    // shared pointer.
    explicit LuaEventDelegate(LuaFunctionRef function)
        : Callback([this] { VCall(m_function); }), m_function(std::move(function)) {}

    LuaFunctionRef m_function;
};

}  // namespace

int PCallCreate(lua_State* L, const LuaFunctionRef& function) {
    const int top = lua_gettop(L);
    LuaRaw::PushTraceback(L);
    function.Push(L);
    return top;
}

void PCall(lua_State* L, int top, int arguments, int results) {
    // With a `top` of 5 the handler lies at 6. After a success it stays there, beneath the
    // results.
    if (lua_pcall(L, arguments, results, top + 1) == 0) return;
    const std::string message = LuaRaw::ErrorMessage(L);
    lua_settop(L, top);
    FWDebugUtil::LogError("[PCall error]{0}", message);
    lua_settop(L, top + results);
}

void VCall(const LuaFunctionRef& function) {
    if (function) function.Call(LuaToAddonMgr::m_L);
}

void EventDelegate_Set(lua_State* L, Callbacks& list) {
    const LuaFunctionRef function = Get<LuaFunctionRef>(L, 3);
    auto* entry = list.Find<LuaEventDelegate>();
    if (entry && function) {
        // The entry's callback reads `m_function` at each call, so the list itself needs no
        // change.
        entry->m_function = function;
    } else if (entry) {
        list.Remove(*entry);
    } else if (function) {
        list.Add(std::make_shared<LuaEventDelegate>(function));
    }
}

}  // namespace kw
