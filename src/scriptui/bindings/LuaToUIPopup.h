#pragma once

struct lua_State;

// The script module `UIPopup`.
namespace kw::LuaToUIPopup {

void Register(lua_State* L);

}  // namespace kw::LuaToUIPopup
