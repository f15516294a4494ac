#pragma once

struct lua_State;

// The module "Numbers": the host's way of writing numbers, for the scripts.
namespace kw::LuaToNumbers {

void Register(lua_State* L);

}  // namespace kw::LuaToNumbers
