#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToHttpRequest {

// The script class "HTTPRequest", which scripts read in the callbacks of a request.
void Register(lua_State* L);

// The network functions of `Tolmen`, which make requests.
std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToHttpRequest
