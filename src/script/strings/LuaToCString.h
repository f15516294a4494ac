#pragma once

struct lua_State;

// The host's additions to the script library `string`.
namespace kw::LuaToCString {

void Register(lua_State* L);

}  // namespace kw::LuaToCString
