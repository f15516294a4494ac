#pragma once

struct lua_State;

namespace kw::LuaToGMConfig {

// Adds the debug link's functions to "Tolmen".
void Register(lua_State* L);

}  // namespace kw::LuaToGMConfig
