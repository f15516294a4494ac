/*
 * Turns a script value into text, by a host object's own `ToString` or by the global `tostring`,
 * which is looked up anew for each call.
 */
#include "script/binding/ScriptText.h"

#include "script/binding/Converters.h"

namespace kw {

std::string CallToString(lua_State* L, int index) {
    // Copied first, while a negative index still counts from the caller's top.
    lua_pushvalue(L, index);
    LuaRaw::GetField(L, LUA_GLOBALSINDEX, "tostring");
    lua_insert(L, -2);
    lua_call(L, 1, 1);
    std::string text = Get<std::string>(L, -1);
    lua_pop(L, 1);
    return text;
}

std::string DescribeValue(lua_State* L, int index) {
    // Numbers pass `lua_isstring` too, so they skip the script call.
    if (lua_isstring(L, index)) return Get<std::string>(L, index);
    const HostObject* object = HostObjects::Find(L, index);
    return object ? object->ToString() : CallToString(L, index);
}

}  // namespace kw
