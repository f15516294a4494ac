#pragma once

#include <typeinfo>
#include <vector>

#include "engine/lua/LuaValue.h"

namespace kw {

// Pushed as a plain object, this and `Bytes` are host arrays: scripts index and assign them from 0, and read their
// size as `#array` or `array.Length`.
using ObjectArray = std::vector<Ref<Object>>;

// Host objects as userdata. Each class has one metatable, whose own metatable is that of its base. Reading a key finds
// an entry along that chain; an entry that is a table is a property, {getter(object), setter(object, key, value)}.
namespace HostObjects {

// Pushes of engine objects since it was last reset. Each leaves a userdata behind for the collector.
inline int weakPush = 0;

// Nil for an object that tests false. An engine object gets a new userdata every time; a plain one keeps its own.
void Push(lua_State* L, const HostObject& object);

// The object behind a value, good while that is on the stack. Null when it is no host userdata or its object is gone.
const HostObject* Find(lua_State* L, int index);

// Made on first use. That of an engine class starts out linked to the one of its C++ base.
void PushMetatable(lua_State* L, const Type& type);
void PushMetatable(lua_State* L, const std::type_info& plainClass);

// How many userdata have not been collected yet.
int Count();

}  // namespace HostObjects
}  // namespace kw
