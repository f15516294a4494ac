#include "engine/lua/Lua.h"

#include "engine/core/Error.h"
#include "engine/core/Text.h"

namespace kw::LuaRaw {
namespace {

char gTracebackKey;

int Traceback(lua_State* L) {
    lua_settop(L, 1);
    if (lua_type(L, 1) == LUA_TSTRING) luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

int CallNamedFunction(lua_State* L) {
    const lua_CFunction function = lua_tocfunction(L, lua_upvalueindex(1));
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    return function && name ? Run(L, name, function) : 0;
}

}  // namespace

void GetField(lua_State* L, int table, std::string_view key) {
    table = AbsIndex(L, table);
    PushText(L, key);
    lua_rawget(L, table);
}

void SetField(lua_State* L, int table, std::string_view key) {
    table = AbsIndex(L, table);
    PushText(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

bool PushTablePath(lua_State* L, std::string_view path, void (*prepare)(lua_State*)) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string_view segment : Split(path, '.')) {
        GetField(L, -1, segment);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            if (prepare) prepare(L);
            lua_pushvalue(L, -1);
            SetField(L, -3, segment);
        } else if (!lua_istable(L, -1)) {
            lua_pop(L, 2);
            return false;
        }
        lua_remove(L, -2);
    }
    return true;
}

void PushTraceback(lua_State* L) {
    lua_pushlightuserdata(L, &gTracebackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isnil(L, -1)) return;

    lua_pop(L, 1);
    lua_pushcfunction(L, Traceback);
    lua_pushlightuserdata(L, &gTracebackKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

std::string ErrorMessage(lua_State* L) {
    return lua_isstring(L, -1) ? std::string(ToText(L, -1)) : "Unknown Lua Error";
}

void PushError(lua_State* L, std::string_view name, const std::exception& error) {
    lua_settop(L, 0);
    if (dynamic_cast<const ScriptError*>(&error)) {
        lua_pushstring(L, error.what());
    } else {
        PushText(L, std::string(name) + " : exception \n" + ErrorText(error));
    }
}

void PushFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_pushstring(L, name);
    lua_pushcclosure(L, CallNamedFunction, 2);
}

}  // namespace kw::LuaRaw
