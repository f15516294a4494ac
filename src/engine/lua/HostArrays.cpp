/*
 * Lets scripts index, assign and measure the engine's arrays of bytes and of objects. Each handler
 * goes through `WithArray`, which finds out which array argument 1 holds and hands it to a generic
 * callback; overloads then convert the single element. Elements are reached by reference, so an
 * assignment changes the array itself.
 */
#include "engine/lua/HostArrays.h"

#include <cstdint>

#include <fmt/core.h>

#include "engine/core/Bytes.h"
#include "engine/core/Math.h"
#include "engine/lua/HostObjects.h"
#include "engine/lua/Lua.h"

namespace kw::HostArrays {
namespace {

void PushElement(lua_State* L, std::uint8_t byte) {
    lua_pushinteger(L, byte);
}

void PushElement(lua_State* L, const Ref<Object>& object) {
    HostObjects::Push(L, object);
}

void ReadElement(lua_State* L, int index, std::uint8_t& byte) {
    // Only the low eight bits are kept: 256 becomes 0 and -1 becomes 255. A value that is no
    // number counts as 0.
    byte = static_cast<std::uint8_t>(Saturate<int>(lua_tonumber(L, index)));
}

void ReadElement(lua_State* L, int index, Ref<Object>& object) {
    const HostObject* host = HostObjects::Find(L, index);
    // Nil, or anything else that is not a host object, clears the element.
    object = host ? host->EngineObject() : nullptr;
}

// Calls `use` with the array of argument 1.
template <class Use>
void WithArray(lua_State* L, Use use) {
    if (const HostObject* object = HostObjects::Find(L, 1)) {
        if (const auto bytes = object->Share<Bytes>()) return use(*bytes);
        if (const auto objects = object->Share<ObjectArray>()) return use(*objects);
    }
    throw ScriptError("Trying to index an invalid Array reference");
}

// The element that argument 2 names.
template <class Array>
auto& ElementOf(lua_State* L, Array& array) {
    const int index = Saturate<int>(lua_tonumber(L, 2));
    // Indices count from 0, unlike those of Lua's own tables: with three elements, 2 is the last
    // and 3 throws.
    if (index < 0 || index >= std::ssize(array)) {
        throw ScriptError(fmt::format("array index out of bounds: {} {}", index, array.size()));
    }
    return array[index];
}

int Length(lua_State* L) {
    WithArray(L, [L](const auto& array) { lua_pushinteger(L, std::ssize(array)); });
    return 1;
}

int IndexArray(lua_State* L) {
    // Other strings give nil, even "1", because the type of the key decides and not whether it
    // could be converted.
    if (lua_type(L, 2) == LUA_TSTRING && LuaRaw::ToText(L, 2) == "Length") return Length(L);
    WithArray(L, [L](const auto& array) {
        if (lua_type(L, 2) == LUA_TNUMBER) {
            PushElement(L, ElementOf(L, array));
        } else {
            lua_pushnil(L);
        }
    });
    return 1;
}

int AssignArray(lua_State* L) {
    if (lua_type(L, 2) != LUA_TNUMBER) throw ScriptError("array index is not a number");
    WithArray(L, [L](auto& array) { ReadElement(L, 3, ElementOf(L, array)); });
    return 0;
}

}  // namespace

bool IsArray(const std::type_info& plainClass) {
    return plainClass == typeid(Bytes) || plainClass == typeid(ObjectArray);
}

// The caller's metatable may already have handlers for indexing and assignment; these replace them
// and leave the others alone.
void SetHandlers(lua_State* L) {
    LuaRaw::PushFunction(L, "IndexArray", IndexArray);
    LuaRaw::SetField(L, -2, "__index");
    LuaRaw::PushFunction(L, "AssignArray", AssignArray);
    LuaRaw::SetField(L, -2, "__newindex");
    LuaRaw::PushFunction(L, "ArrayLength", Length);
    LuaRaw::SetField(L, -2, "__len");
}

}  // namespace kw::HostArrays
