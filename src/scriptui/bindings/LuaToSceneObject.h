#pragma once

struct lua_State;

// The script class `SceneObject`, whose members all start with "GO_".
namespace kw::LuaToSceneObject {

void Register(lua_State* L);

}  // namespace kw::LuaToSceneObject
