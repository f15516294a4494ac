#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

struct lua_State;

namespace kw {

// The registry references of one state that nobody holds any more. They may be dropped on any thread, and while the
// collector runs, so they are only released when the state's owner drains the queue.
class LuaRefQueue {
public:
    explicit LuaRefQueue(lua_State* L) : mState(L) {}

    void Enqueue(int reference);

    // Releases the most recently queued reference first.
    void Drain();

    // Null once the state is closed; nothing is released from then on.
    lua_State* State() const { return mState; }
    void Close() { mState = nullptr; }

private:
    lua_State* mState;
    std::mutex mMutex;
    std::vector<int> mReferences;
};

// Keeps a script value alive for the host. Copies share one registry reference, which is queued for release when the
// last of them goes. A handle belongs to no Lua thread, and may outlive its state.
class LuaRef {
public:
    LuaRef() = default;

    // Refers to the value at `index`, which stays on the stack. The state must belong to a LuaState.
    LuaRef(lua_State* L, int index);

    // False when empty, after `Dispose` and once the state is closed.
    explicit operator bool() const;

    // Pushes nil for a handle that tests false.
    void Push(lua_State* L) const;

    // Releases the value at once, for every copy.
    void Dispose();

private:
    struct Slot;

    std::shared_ptr<Slot> mSlot;
};

// The failure of a script function, for a caller that wants it as an exception.
class LuaCallError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class LuaFunctionRef : public LuaRef {
public:
    using LuaRef::LuaRef;

    // A protected call without arguments that leaves `results` values (or LUA_MULTRET: all) on the stack and returns
    // their number. Throws LuaCallError. The function may drop or replace this very handle.
    int Call(lua_State* L, int results = 0) const;
};

class LuaTableRef : public LuaRef {
public:
    using LuaRef::LuaRef;
};

}  // namespace kw
