/*
 * Publishes host functions to Lua as guarded closures and fills the module and class tables that
 * hold them. SafeCall::Push files a function in gFunctions and gives Lua a closure of Call with
 * its slot number; a script call then goes through LuaRaw::Run to CallSlot, which makes the
 * calling thread current and runs the function. An RgsScope opens a table by its path, moves on to
 * the metatable for a class, and adds entries there.
 */
#include "script/binding/LuaRgsHelper.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "script/LuaToAddonMgr.h"

namespace kw {
namespace {

// LuaJIT sets no limit to calls that pass through the host, and the native stack would give out before its own.
constexpr int kDeepestNesting = 200;

// A closure carries only its slot number, counted from 1.
std::vector<lua_CFunction> gFunctions;
// Counts the host functions now running, across all Lua threads together, since they share the
// native stack.
int gNesting = 0;

// Makes the calling Lua thread the host's current one.
class GuardL {
public:
    // Nested calls each save the thread they replace, so leaving them in reverse order, by return
    // or exception, brings back the outer one.
    explicit GuardL(lua_State* L) : mSaved(std::exchange(LuaToAddonMgr::m_L, L)) { ++gNesting; }
    GuardL(const GuardL&) = delete;
    GuardL& operator=(const GuardL&) = delete;
    ~GuardL() {
        --gNesting;
        LuaToAddonMgr::m_L = mSaved;
    }

private:
    lua_State* mSaved;
};

int CallSlot(lua_State* L) {
    const lua_Integer slot = lua_tointeger(L, lua_upvalueindex(1));
    if (slot < 1 || slot > std::ssize(gFunctions)) {
        throw ScriptError("SafeCallApi : bad function index " + std::to_string(slot));
    }
    // Tested before the guard counts this call: 200 calls may be nested, and the next one is
    // refused.
    if (gNesting == kDeepestNesting) throw ScriptError("C stack overflow");
    const GuardL guard(L);
    return gFunctions[slot - 1](L);
}

int Call(lua_State* L) {
    return LuaRaw::Run(L, "[SafeCall]", CallSlot);
}

int GetClassType(lua_State* L) {
    // Upvalue 1 is the slot number, so the type object pushed by AddClassType is upvalue 2.
    lua_pushvalue(L, lua_upvalueindex(2));
    return 1;
}

}  // namespace

void SafeCall::Push(lua_State* L, lua_CFunction function, int upCount) {
    gFunctions.push_back(function);
    lua_pushinteger(L, std::ssize(gFunctions));
    // Moves the slot number below the caller's values to make it upvalue 1. With upCount 1, the
    // stack [value, slot] becomes [slot, value].
    lua_insert(L, -upCount - 1);
    lua_pushcclosure(L, Call, upCount + 1);
}

RgsScope::RgsScope(lua_State* L, std::string_view name) : mState(L), mGuard(L), mTable(lua_gettop(L) + 1) {
    if (!LuaRaw::PushTablePath(L, name)) throw std::runtime_error("Bad module name " + std::string(name));
}

RgsScope::RgsScope(lua_State* L, std::string_view name, const Type& type, const Type& base) : RgsScope(L, name) {
    LuaToAddonMgr::AddType(name, type);
    // A class opened before keeps its metatable, with its entries and base. When there is none,
    // lua_getmetatable pushes nothing.
    if (!lua_getmetatable(L, mTable)) {
        HostObjects::PushMetatable(L, type);
        // A type given as its own base, as Object is by default, must not have its metatable set
        // on itself.
        if (&base != &type) {
            HostObjects::PushMetatable(L, base);
            lua_setmetatable(L, -2);
        }
    }
    AdoptMetatable();
}

RgsScope::RgsScope(lua_State* L, std::string_view name, const std::type_info& plainClass) : RgsScope(L, name) {
    if (!lua_getmetatable(L, mTable)) HostObjects::PushMetatable(L, plainClass);
    AdoptMetatable();
}

// Gives the class table the metatable above it, into which the entries go from then on.
void RgsScope::AdoptMetatable() {
    // lua_setmetatable consumes this copy; the original stays on the stack as the new mTable.
    lua_pushvalue(mState, -1);
    lua_setmetatable(mState, mTable);
    mTable = lua_gettop(mState);
}

void RgsScope::FunctionX(std::string_view name, lua_CFunction function) const {
    SafeCall::Push(mState, function);
    LuaRaw::SetField(mState, mTable, name);
}

void RgsScope::Functions(std::initializer_list<Function> functions) const {
    for (const auto& [name, function] : functions) FunctionX(name, function);
}

void RgsScope::PropertyX(std::string_view name, lua_CFunction getter, lua_CFunction setter) const {
    // A property is stored as a table with the getter at 1 and the setter at 2; a null accessor
    // leaves its slot nil.
    lua_createtable(mState, 2, 0);
    for (const auto& [slot, accessor] : {std::pair(1, getter), std::pair(2, setter)}) {
        if (!accessor) continue;
        SafeCall::Push(mState, accessor);
        lua_rawseti(mState, -2, slot);
    }
    LuaRaw::SetField(mState, mTable, name);
}

void RgsScope::AddClassType(const HostObject& type) const {
    HostObjects::Push(mState, type);
    SafeCall::Push(mState, GetClassType, 1);
    LuaRaw::SetField(mState, mTable, "GetClassType");
}

RgsScope RgsM(lua_State* L, std::string_view name) {
    return RgsScope(L, name);
}

void CheckArgCount(lua_State* L, int count, std::string_view usage) {
    if (lua_gettop(L) != count) throw ScriptError(std::string(usage));
}

void InvalidArguments(std::string_view member) {
    throw ScriptError("invalid arguments to method: " + std::string(member));
}

}  // namespace kw
