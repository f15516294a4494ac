#pragma once

#include <cstdint>
#include <span>

#include "script/tables/MBBlocks.h"

// How scripts read the values of a data table: cells, arrays, multi-arrays and rows by id.
namespace kw::LuaToMB {

// Makes the metatables "Tolmen.MB.IdColumn", "Tolmen.MB.Array" and "Tolmen.MB.ArrayMulti", and the shared empty
// arrays, which everything below needs.
void RegisterValues(lua_State* L);

// Pushes the cell of a column, which is a block or a plain table, for a row counted from 0. Nil for what is no column.
void PushCell(lua_State* L, int column, int row);

// Pushes what an empty cell of that type reads as. All empty arrays of a type are one value.
void PushEmpty(lua_State* L, DataType type);

void PushArray(lua_State* L, DataType type, std::span<const std::int32_t> values);

// `fields` and `rows` are the absolute stack indices of a table's fields and rows.
void PushLine(lua_State* L, int fields, int row);
void PushArrayMulti(lua_State* L, int fields, int row, int members);

// Lets the column on the stack top be indexed by id, giving rows.
void MakeIdColumn(lua_State* L, int rows);

}  // namespace kw::LuaToMB
