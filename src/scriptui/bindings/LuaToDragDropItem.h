#pragma once

struct lua_State;

// The script class `DragDropItem`.
namespace kw::LuaToDragDropItem {

void Register(lua_State* L);

}  // namespace kw::LuaToDragDropItem
