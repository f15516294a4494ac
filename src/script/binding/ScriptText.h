#pragma once

#include <string>

struct lua_State;

namespace kw {

// What the scripts' `tostring` makes of a value. That runs script code, whose errors pass through: call it from a host
// function only, and outside any GuardStack.
std::string CallToString(lua_State* L, int index);

// The same, except that a host object gives its own text.
std::string DescribeValue(lua_State* L, int index);

}  // namespace kw
