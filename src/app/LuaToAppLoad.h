#pragma once

struct lua_State;

// The functions of the script module `Tolmen` through which "appload" takes part in the boot.
namespace kw::LuaToAppLoad {

void Register(lua_State* L);

}  // namespace kw::LuaToAppLoad
