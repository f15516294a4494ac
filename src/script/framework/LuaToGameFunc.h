#pragma once

struct lua_State;

// The script module `Tolmen`. Its own functions are those for addons, protected calls, clocks, timers and names; it
// takes the others from the files of what they serve.
namespace kw::LuaToGameFunc {

void Register(lua_State* L);

}  // namespace kw::LuaToGameFunc
