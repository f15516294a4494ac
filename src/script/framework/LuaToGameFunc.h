#pragma once

struct lua_State;

// The general functions of the script module `Tolmen`: addons, protected calls, clocks, timers and names.
namespace kw::LuaToGameFunc {

void Register(lua_State* L);

}  // namespace kw::LuaToGameFunc
