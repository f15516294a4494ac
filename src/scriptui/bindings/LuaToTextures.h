#pragma once

struct lua_State;

// The script classes of pictures: `TextureGraphic` for sprite widgets, `LazyTexture` and `HttpTexture`.
namespace kw::LuaToTextures {

void Register(lua_State* L);

}  // namespace kw::LuaToTextures
