#pragma once

struct lua_State;

// The scene and fade functions of `Tolmen`, and the script modules "GameResident" and "LocalSave".
namespace kw::LuaToScenes {

void Register(lua_State* L);

}  // namespace kw::LuaToScenes
