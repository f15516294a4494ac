#include "engine/lua/HostObjects.h"

#include <new>
#include <string>

#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/lua/HostArrays.h"
#include "engine/lua/Lua.h"

namespace kw::HostObjects {
namespace {

// The tag tells these from every other userdata of the same size.
struct Box {
    const void* tag;
    HostObject object;
};

char gBoxTag;
char gPlainObjectsKey;
int gBoxCount = 0;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(weakPush);

Box* FindBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    // A light userdata has no length.
    return box && lua_objlen(L, index) == sizeof(Box) && box->tag == &gBoxTag ? box : nullptr;
}

// Pushes the entry for argument 2 in the metatables of argument 1, or nil.
void PushMember(lua_State* L) {
    // Scripts can link metatables in a circle.
    constexpr int kDeepestChain = 32;
    lua_pushvalue(L, 1);
    for (int depth = 0; depth < kDeepestChain && lua_getmetatable(L, -1); ++depth) {
        lua_remove(L, -2);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return;
        lua_pop(L, 1);
    }
    lua_pushnil(L);
}

int Index(lua_State* L) {
    lua_settop(L, 2);
    PushMember(L);
    if (!lua_istable(L, -1)) return 1;

    lua_rawgeti(L, -1, 1);
    if (lua_isnil(L, -1)) return 1;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// A class table also takes new keys, as any table does.
int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    PushMember(L);
    const bool isProperty = lua_istable(L, -1);
    if (isProperty) lua_rawgeti(L, -1, 2);
    if (isProperty && !lua_isnil(L, -1)) {
        for (int argument = 1; argument <= 3; ++argument) lua_pushvalue(L, argument);
        lua_call(L, 3, 0);
    } else if (!isProperty && lua_istable(L, 1)) {
        lua_settop(L, 3);
        lua_rawset(L, 1);
    } else {
        throw ScriptError(fmt::format("member {} does not exist or cannot be assigned", LuaRaw::ToText(L, 2)));
    }
    return 0;
}

// Calling a class table calls its `New`, which a script may have given it.
int CallTable(lua_State* L) {
    if (lua_istable(L, 1)) lua_getfield(L, 1, "New");
    if (!lua_istable(L, 1) || !lua_isfunction(L, -1)) throw ScriptError("attempt to call a host class or object");
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Scripts can reach this and call it early, so the box is emptied and untagged rather than destroyed.
int Collect(lua_State* L) {
    if (Box* box = FindBox(L, 1)) {
        *box = {};
        --gBoxCount;
    }
    return 0;
}

// Scripts can hand it any value, such as a class table.
int ToString(lua_State* L) {
    const HostObject* object = Find(L, 1);
    if (!object) {
        lua_pushliteral(L, "(bad type)");
        return 1;
    }
    LuaRaw::PushText(L, fmt::format("{}: {:08X}", object->ToString(), object->HashCode()));
    return 1;
}

void PushNewMetatable(lua_State* L) {
    static constexpr luaL_Reg kHandlers[] = {
        {"__index", Index}, {"__newindex", NewIndex}, {"__call", CallTable},
        {"__gc", Collect},  {"__tostring", ToString},
    };
    lua_newtable(L);
    for (const auto& [name, handler] : kHandlers) {
        LuaRaw::PushFunction(L, name, handler);
        LuaRaw::SetField(L, -2, name);
    }
}

// Pushes the table that the registry keeps under `key`, or the one that `make` pushes, which it keeps from then on.
template <class Make>
void PushKept(lua_State* L, const void* key, Make make) {
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;

    lua_pop(L, 1);
    make();
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Replaces the metatable on the stack top by a new userdata that has it.
void WrapInBox(lua_State* L, const HostObject& object) {
    new (lua_newuserdata(L, sizeof(Box))) Box{&gBoxTag, object};
    ++gBoxCount;
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

void PushPlain(lua_State* L, const HostObject& object) {
    PushKept(L, &gPlainObjectsKey, [L] {
        lua_newtable(L);
        lua_newtable(L);
        lua_pushliteral(L, "v");
        LuaRaw::SetField(L, -2, "__mode");
        lua_setmetatable(L, -2);
    });
    void* address = const_cast<void*>(object.PlainAddress());
    lua_pushlightuserdata(L, address);
    lua_rawget(L, -2);
    const HostObject* known = Find(L, -1);
    if (!known || known->PlainClass() != object.PlainClass()) {
        lua_pop(L, 1);
        PushMetatable(L, *object.PlainClass());
        WrapInBox(L, object);
        lua_pushlightuserdata(L, address);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

}  // namespace

void Push(lua_State* L, const HostObject& object) {
    if (const Object* engineObject = object.EngineObject()) {
        PushMetatable(L, engineObject->GetType());
        WrapInBox(L, object);
        ++weakPush;
    } else if (object) {
        PushPlain(L, object);
    } else {
        lua_pushnil(L);
    }
}

const HostObject* Find(lua_State* L, int index) {
    Box* box = FindBox(L, index);
    if (!box) return nullptr;
    if (box->object) return &box->object;
    box->object = {};
    return nullptr;
}

void PushMetatable(lua_State* L, const Type& type) {
    PushKept(L, &type, [&] {
        PushNewMetatable(L);
        if (!type.Base()) return;
        PushMetatable(L, *type.Base());
        lua_setmetatable(L, -2);
    });
}

void PushMetatable(lua_State* L, const std::type_info& plainClass) {
    PushKept(L, &plainClass, [&] {
        PushNewMetatable(L);
        if (HostArrays::IsArray(plainClass)) HostArrays::SetHandlers(L);
    });
}

int Count() {
    return gBoxCount;
}

}  // namespace kw::HostObjects
