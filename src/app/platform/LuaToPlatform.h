#pragma once

struct lua_State;

// The functions of `Tolmen` that reach the platform: purchases, consent, analytics, device ids, the login and sharing.
namespace kw::LuaToPlatform {

void Register(lua_State* L);

}  // namespace kw::LuaToPlatform
