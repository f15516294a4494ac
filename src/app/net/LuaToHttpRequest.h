#pragma once

struct lua_State;

// The script class "HTTPRequest", and the network functions of `Tolmen`.
namespace kw::LuaToHttpRequest {

void Register(lua_State* L);

}  // namespace kw::LuaToHttpRequest
