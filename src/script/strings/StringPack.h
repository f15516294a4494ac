#pragma once

struct lua_State;

// Little-endian binary records without padding. A format has one code per field: b, h, i and l for signed integers of
// 1, 2, 4 and 8 bytes, their capitals for unsigned ones, z for a zero-terminated text and c12 for one of fixed length.
namespace kw::LuaToCString {

// `string.pack(format, values...)`
int Pack(lua_State* L);

// `string.unpack(format, data)`, which also knows f and d for floats of 4 and 8 bytes.
int Unpack(lua_State* L);

}  // namespace kw::LuaToCString
