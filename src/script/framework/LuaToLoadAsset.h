#pragma once

struct lua_State;

// The functions of `Tolmen` that load single assets, texts and files of constants.
namespace kw::LuaToLoadAsset {

void Register(lua_State* L);

}  // namespace kw::LuaToLoadAsset
