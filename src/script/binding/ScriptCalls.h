#pragma once

#include <functional>
#include <type_traits>

#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"

// Calls from the host into script functions, on the host's current Lua thread. A handle that tests false is not
// called. The function may drop its own handle, replace its own callback or destroy their owner.
namespace kw {

class Callbacks;

// Pushes the traceback handler and the function, and returns the stack top from before.
int PCallCreate(lua_State* L, const LuaFunctionRef& function);

// Makes the call that `PCallCreate` prepared and leaves `results` values on the stack top. A failure is logged, and
// leaves that many nils above `top`.
void PCall(lua_State* L, int top, int arguments, int results);

// Calls with these arguments, a Vec2 as two numbers, and returns the first result. A failure is logged and gives T's
// default.
template <class T = void, class... Args>
T RCall(const LuaFunctionRef& function, const Args&... args) {
    if (!function) return T();
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    const int top = PCallCreate(L, function);
    [[maybe_unused]] const auto put = [L]<class Arg>(const Arg& arg) {
        if constexpr (std::is_same_v<Arg, Vec2>) {
            return Put(L, arg.x, arg.y);
        } else {
            return Put(L, arg);
        }
    };
    int count = 0;
    ((count += put(args)), ...);
    PCall(L, top, count, 1);
    if constexpr (!std::is_void_v<T>) return SafeGet<T>(L, -1);
}

// Calls without arguments or results. A failure is thrown as LuaCallError.
void VCall(const LuaFunctionRef& function);

// A host callback over a script function; empty for an empty handle. With parameters it calls as `RCall` does, without
// any as `VCall` does.
template <class... Args>
std::function<void(Args...)> MakeDelegateV(const LuaFunctionRef& function) {
    if (!function) return nullptr;
    if constexpr (sizeof...(Args) == 0) {
        return [function] { VCall(function); };
    } else {
        return [function](Args... args) { RCall(function, args...); };
    }
}

// The setter of a property that stands for a widget's callback list. The list has at most one script entry: the
// function at index 3 becomes it, or takes its place; nil removes it.
void EventDelegate_Set(lua_State* L, Callbacks& list);

}  // namespace kw
