#pragma once

struct lua_State;

// The script module `Tolmen.MB`: loads data tables and reads their rows, arrays and id columns.
namespace kw::LuaToMB {

void Register(lua_State* L);

}  // namespace kw::LuaToMB
