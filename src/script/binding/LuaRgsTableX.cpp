/*
 * Makes new script tables and puts a handle's table on the stack, checking its type before a
 * caller such as `ToList` walks it.
 */
#include "script/binding/LuaRgsTableX.h"

#include <stdexcept>

namespace kw {

LuaRgsTableX LuaRgsTableX::Create() {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    lua_newtable(L);
    return {L, -1};
}

void LuaRgsTableX::PushTable(lua_State* L) const {
    if (!*this) throw std::runtime_error("[LuaRgsTableX] null data");
    Push(L);
    if (lua_istable(L, -1)) return;
    // The wrong value is popped before the throw, which leaves the stack as it was on entry.
    lua_pop(L, 1);
    throw std::runtime_error("[LuaRgsTableX] bad table type");
}

}  // namespace kw
