#include "engine/lua/LuaRef.h"

#include <ranges>
#include <string>
#include <utility>

#include "engine/lua/Lua.h"
#include "engine/lua/LuaState.h"

namespace kw {

void LuaRefQueue::Enqueue(int reference) {
    const std::lock_guard lock(mMutex);
    mReferences.push_back(reference);
}

void LuaRefQueue::Drain() {
    std::vector<int> references;
    {
        const std::lock_guard lock(mMutex);
        references.swap(mReferences);
    }
    if (!mState) return;
    for (const int reference : references | std::views::reverse) luaL_unref(mState, LUA_REGISTRYINDEX, reference);
}

struct LuaRef::Slot {
    Slot(std::shared_ptr<LuaRefQueue> owner, int taken) : queue(std::move(owner)), reference(taken) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
        if (reference > 0) queue->Enqueue(reference);
    }

    std::shared_ptr<LuaRefQueue> queue;
    int reference;
};

LuaRef::LuaRef(lua_State* L, int index) {
    lua_pushvalue(L, index);
    const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
    mSlot = std::make_shared<Slot>(LuaState::Of(L).ReleaseQueue(), reference);
}

LuaRef::operator bool() const {
    return mSlot && mSlot->reference > 0 && mSlot->queue->State();
}

void LuaRef::Push(lua_State* L) const {
    if (*this) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, mSlot->reference);
    } else {
        lua_pushnil(L);
    }
}

void LuaRef::Dispose() {
    if (*this) luaL_unref(mSlot->queue->State(), LUA_REGISTRYINDEX, std::exchange(mSlot->reference, LUA_NOREF));
    mSlot.reset();
}

int LuaFunctionRef::Call(lua_State* L, int results) const {
    const int top = lua_gettop(L);
    LuaRaw::PushTraceback(L);
    Push(L);
    if (lua_pcall(L, 0, results, top + 1) != 0) {
        const std::string message = LuaRaw::ErrorMessage(L);
        lua_settop(L, top);
        throw LuaCallError(message);
    }
    lua_remove(L, top + 1);
    return lua_gettop(L) - top;
}

}  // namespace kw
