#pragma once

struct lua_State;

// The script modules "CookyStore" and "LuckySpinPopup", and the class "BlockStage". Whatever takes a store, a popup or
// a page does nothing when that is missing.
namespace kw::LuaToMeta {

void Register(lua_State* L);

}  // namespace kw::LuaToMeta
