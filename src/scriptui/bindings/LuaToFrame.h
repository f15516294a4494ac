#pragma once

struct lua_State;

// The script class `LuaCSFrame`.
namespace kw::LuaToFrame {

void Register(lua_State* L);

}  // namespace kw::LuaToFrame
