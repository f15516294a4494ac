#pragma once

struct lua_State;

// The script classes of pictures.
namespace kw {

// `TextureGraphic`, over sprite widgets.
namespace LuaToTexture {
void Register(lua_State* L);
}

namespace LuaToLazyTexture {
void Register(lua_State* L);
}

namespace LuaToHttpTexture {
void Register(lua_State* L);
}

}  // namespace kw
