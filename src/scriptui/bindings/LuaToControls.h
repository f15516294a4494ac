#pragma once

struct lua_State;

// The script classes `InputField`, `Slider` and `CheckButton`.
namespace kw::LuaToControls {

void Register(lua_State* L);

}  // namespace kw::LuaToControls
