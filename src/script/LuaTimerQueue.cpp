/*
 * Makes the table on first request and hands it to its own first element at destruction, so an
 * object that never asked for it calls nothing.
 */
#include "script/LuaTimerQueue.h"

#include "foundation/GameGlobal.h"
#include "script/binding/LuaRgsTableX.h"

namespace kw {

KW_DEFINE_TYPE(LuaTimerQueue) {}

const LuaTableRef& LuaTimerQueue::Table() {
    if (!mRgsTable) mRgsTable = LuaRgsTableX::Create();
    return mRgsTable;
}

void LuaTimerQueue::OnDestroy() {
    if (!mRgsTable || GameGlobal::IsAppExit) return;
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    LuaRaw::PushTraceback(L);
    mRgsTable.Push(L);
    mRgsTable.Dispose();
    lua_rawgeti(L, -1, 1);
    if (lua_isnil(L, -1)) return;
    // Moves the function below the table, its one argument.
    lua_insert(L, -2);
    LuaToAddonMgr::CallFunction(1, 0);
}

}  // namespace kw
