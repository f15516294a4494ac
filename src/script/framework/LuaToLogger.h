#pragma once

struct lua_State;

// The logging functions of `Tolmen`.
namespace kw::LuaToLogger {

void Register(lua_State* L);

}  // namespace kw::LuaToLogger
