#pragma once

struct lua_State;

// The sound and music functions of `Tolmen`.
namespace kw::LuaToPlaySound {

void Register(lua_State* L);

}  // namespace kw::LuaToPlaySound
