#pragma once

struct lua_State;

// The script class `FontString`, for labels.
namespace kw::LuaToFontString {

void Register(lua_State* L);

}  // namespace kw::LuaToFontString
