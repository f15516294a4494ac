#pragma once

struct lua_State;

// What scripts see of scroll views: the module "ScrollView" and the classes of a slot, a list and a pager.
namespace kw {

namespace LuaToScrollSurface {
void Register(lua_State* L);
}

namespace LuaToScrollView {
void Register(lua_State* L);
}

namespace LuaToScrollObjects {
void Register(lua_State* L);
}

namespace LuaToScrollEndless {
void Register(lua_State* L);
}

}  // namespace kw
