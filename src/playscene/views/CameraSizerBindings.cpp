/*
 * Offers CameraSizer's two random edge points to Lua, each as two numbers, x and y.
 */
#include "playscene/views/CameraSizer.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

template <Vec2 (CameraSizer::*GetPoint)() const>
int PutPoint(lua_State* L) {
    // A script may call this only once a CameraSizer has set main.
    const Vec2 point = (*CameraSizer::main.*GetPoint)();
    return Put(L, point.x, point.y);
}

}  // namespace

void CameraSizer::Register(lua_State* L) {
    const RgsScope scope = RgsM(L, libName);
    scope.FunctionX("GetTopPosition", PutPoint<&CameraSizer::GetTopPosition>);
    scope.FunctionX("GetBottomPosition", PutPoint<&CameraSizer::GetBottomPosition>);
}

}  // namespace kw
