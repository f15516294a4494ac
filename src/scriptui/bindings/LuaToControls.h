#pragma once

struct lua_State;

// The script classes of the controls that take input.
namespace kw {

namespace LuaToSlider {
void Register(lua_State* L);
}

namespace LuaToInputField {
void Register(lua_State* L);
}

namespace LuaToCheckButton {
void Register(lua_State* L);
}

}  // namespace kw
