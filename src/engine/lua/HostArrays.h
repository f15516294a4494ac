#pragma once

#include <typeinfo>

struct lua_State;

// How scripts see `Bytes` and `ObjectArray`.
namespace kw::HostArrays {

bool IsArray(const std::type_info& plainClass);

// Gives the metatable on the stack top the handlers for indexing, assignment and length.
void SetHandlers(lua_State* L);

}  // namespace kw::HostArrays
