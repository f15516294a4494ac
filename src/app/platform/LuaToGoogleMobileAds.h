#pragma once

struct lua_State;

// The ad functions of `Tolmen`.
namespace kw::LuaToGoogleMobileAds {

void Register(lua_State* L);

}  // namespace kw::LuaToGoogleMobileAds
