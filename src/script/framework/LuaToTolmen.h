#pragma once

struct lua_State;

// The script module `Tolmen.CONST`: facts about the app and the device, and access to the global settings.
namespace kw::LuaToTolmen {

void Register(lua_State* L);

}  // namespace kw::LuaToTolmen
