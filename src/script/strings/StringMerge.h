#pragma once

struct lua_State;

namespace kw::LuaToCString {

// `string.merge(format, values...)`, or with one table of values. A place is {0} for a text, {0:D3} for a decimal and
// {0:X4} or {0:x4} for a hexadecimal number, padded with zeros to that many digits. Doubled braces stand for
// themselves.
int Merge(lua_State* L);

}  // namespace kw::LuaToCString
