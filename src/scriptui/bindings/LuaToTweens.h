#pragma once

struct lua_State;

namespace kw {

class RgsScope;

// The "GO_Tween" functions of the script class `SceneObject`.
namespace LuaToTweens {

void AddFunctions(const RgsScope& scope);

// Labels have this one too.
int PopScale(lua_State* L);

}  // namespace LuaToTweens
}  // namespace kw
