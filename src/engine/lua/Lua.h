#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include <lua.hpp>

// What all code that works on a Lua stack shares.
namespace kw {

// A deliberate error of a host function: the script gets exactly this text. Throw it instead of calling luaL_error.
class ScriptError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Sets the stack top back to where it was. A Lua error travels on the stack and would be lost with it, so within a
// guard use raw access and protected calls only. C++ exceptions pass safely.
class GuardStack {
public:
    explicit GuardStack(lua_State* L) : mState(L), mTop(lua_gettop(L)) {}
    GuardStack(const GuardStack&) = delete;
    GuardStack& operator=(const GuardStack&) = delete;
    ~GuardStack() { lua_settop(mState, mTop); }

private:
    lua_State* mState;
    int mTop;
};

namespace LuaRaw {

inline void PushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

// The bytes of a string, good while it is on the stack. A number becomes its text in place; all else is empty.
inline std::string_view ToText(lua_State* L, int index) {
    std::size_t size = 0;
    const char* bytes = lua_tolstring(L, index, &size);
    return bytes ? std::string_view(bytes, size) : std::string_view();
}

// The index counted from the bottom, which stays right when more is pushed.
inline int AbsIndex(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// These two bypass metamethods. `SetField` pops the value.
void GetField(lua_State* L, int table, std::string_view key);
void SetField(lua_State* L, int table, std::string_view key);

// Pushes the table at a dotted path from the globals, making the missing ones; `prepare` sees each new table on the
// stack top. Pushes nothing and returns false when the path meets a value that is no table.
bool PushTablePath(lua_State* L, std::string_view path, void (*prepare)(lua_State*) = nullptr);

// The message handler of protected calls: it adds a traceback to a text and passes any other error value through.
void PushTraceback(lua_State* L);

// The text of the error value on the stack top.
std::string ErrorMessage(lua_State* L);

// Pushes the error value that stands for an exception of the host function `name`.
void PushError(lua_State* L, std::string_view name, const std::exception& error);

// Runs a host function so that its exceptions reach the script as errors, once every C++ frame has been left.
inline int Run(lua_State* L, const char* name, lua_CFunction function) {
    try {
        return function(L);
    } catch (const std::exception& error) {
        PushError(L, name, error);
    }
    return lua_error(L);
}

// Pushes a function that is called through `Run`.
void PushFunction(lua_State* L, const char* name, lua_CFunction function);

}  // namespace LuaRaw
}  // namespace kw
