/*
 * Turns Lua stack values into host values and back, for the types whose conversion is not written
 * inline in the header. Engine objects are found through HostObjects and, where needed, through
 * the scene object they belong to; vectors and colours are built and read field by field. Missing
 * numbers fall back to defaults, while bad enums, functions, type names and casts throw, and
 * LogFailure reports such exceptions for SafeGet.
 */
#include "script/binding/Converters.h"

#include <stdexcept>

#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "foundation/FWDebugUtil.h"
#include "script/LuaToAddonMgr.h"

namespace kw {
namespace {

class EnumError : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

class CastError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

Object* FindEngineObject(lua_State* L, int index) {
    const HostObject* object = HostObjects::Find(L, index);
    return object ? object->EngineObject() : nullptr;
}

// Gives the object itself, the root of a template or the owner of a component. Anything else, null
// included, gives null, so callers need no check of their own beforehand.
SceneObject* SceneObjectOf(Object* object) {
    if (!object) return nullptr;
    if (typeid(*object) == typeid(SceneObject)) return static_cast<SceneObject*>(object);
    if (const auto* prefab = dynamic_cast<Template*>(object)) return &prefab->Root();
    const auto* component = dynamic_cast<Component*>(object);
    return component ? &component->Owner() : nullptr;
}

std::optional<float> FindNumber(lua_State* L, int table, std::string_view key) {
    if (!lua_istable(L, table)) return std::nullopt;
    const GuardStack guard(L);
    LuaRaw::GetField(L, table, key);
    // The check behind the optional is lua_isnumber, so numeric text counts as a number too; a
    // missing field gives nullopt.
    return Get<std::optional<float>>(L, -1);
}

// Each letter of `keys` names a field.
void PushFields(lua_State* L, std::string_view keys, std::initializer_list<float> values) {
    lua_createtable(L, 0, static_cast<int>(keys.size()));
    for (const float value : values) {
        lua_pushnumber(L, value);
        // The number is on top, so the table is at -2. `keys` needs a letter for each value: "xy"
        // with {3, 4} makes x = 3 and y = 4.
        LuaRaw::SetField(L, -2, keys.substr(0, 1));
        keys.remove_prefix(1);
    }
}

}  // namespace

namespace Conversion {

std::uint64_t ParseULong(std::string_view text) {
    std::uint64_t value = 0;
    for (const char digit : text) {
        // "12 34a5" gives 1234, and "-5" gives 0 because the sign already ends the digits.
        if (digit == ' ') continue;
        if (digit < '0' || digit > '9') break;
        value = value * 10 + (digit - '0');
    }
    return value;
}

std::uint64_t GetULong(lua_State* L, int index) {
    // Text is parsed digit by digit because a double is exact only up to 2^53 and would round
    // larger ids.
    if (lua_type(L, index) == LUA_TSTRING) return ParseULong(LuaRaw::ToText(L, index));
    // Going through the signed type keeps negative numbers: -1 becomes 2^64 - 1, which is -1 again
    // once cast to a signed 64-bit integer.
    return static_cast<std::uint64_t>(Saturate<std::int64_t>(lua_tonumber(L, index)));
}

void PutULong(lua_State* L, std::uint64_t value) {
    const fmt::format_int digits(value);
    lua_pushlstring(L, digits.data(), digits.size());
}

std::optional<int> FindEnum(lua_State* L, int index, const EnumNames& names) {
    // A number is taken as it is, without checking that the enumeration has such a member.
    if (lua_type(L, index) == LUA_TNUMBER) return Get<int>(L, index);
    if (lua_type(L, index) != LUA_TSTRING) return std::nullopt;
    const std::string_view text = LuaRaw::ToText(L, index);
    const std::optional<int> named = names.ValueOf(text, false);
    // Names come first; text that is no name may still be a number, such as "2".
    return named ? named : ParseNumber<int>(text);
}

int GetEnum(lua_State* L, int index, const EnumNames& names) {
    if (const std::optional<int> value = FindEnum(L, index, names)) return *value;
    // A value without text is reported by its Lua type, so a table gives "'table' is not a member
    // of the enumeration".
    const std::string_view given = lua_isstring(L, index) ? LuaRaw::ToText(L, index) : luaL_typename(L, index);
    throw EnumError(fmt::format("'{}' is not a member of the enumeration", given));
}

// Looks only at the object itself, unlike GetEngineObject, which goes on to search its scene
// object.
bool IsEngineObject(lua_State* L, int index, const Type& type) {
    const Object* object = FindEngineObject(L, index);
    return object && object->GetType().IsA(type);
}

Object* GetEngineObject(lua_State* L, int index, const Type& type) {
    Object* object = FindEngineObject(L, index);
    if (object && object->GetType().IsA(type)) return object;
    // A component of another type leads to its owner, and from there to a sibling of the wanted
    // type. With no object at all, the owner is null and so is the result.
    const SceneObject* owner = SceneObjectOf(object);
    return owner ? owner->GetComponent(type) : nullptr;
}

void FailCast(const HostObject& object, const std::type_info& wanted) {
    throw CastError("cannot cast " + object.ClassName() + " to " + ReadableName(wanted));
}

void LogFailure(const std::exception& error) {
    if (dynamic_cast<const EnumError*>(&error)) {
        FWDebugUtil::LogError("ConverterE : {0}", ErrorText(error));
    } else {
        FWDebugUtil::LogError(error.what());
    }
}

}  // namespace Conversion

std::string Converter<std::string>::Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) return std::string(LuaRaw::ToText(L, index));
    const GuardStack guard(L);
    // lua_tolstring rewrites a number in place, so the copy is converted instead. The returned
    // string owns its characters and is built before the guard drops that copy.
    lua_pushvalue(L, index);
    return std::string(LuaRaw::ToText(L, -1));
}

void Converter<Ref<SceneObject>>::Put(lua_State* L, const Ref<SceneObject>& value) {
    HostObjects::Push(L, value);
}

Ref<SceneObject> Converter<Ref<SceneObject>>::Get(lua_State* L, int index) {
    return SceneObjectOf(FindEngineObject(L, index));
}

// Passing this does not promise a filled Ref: Get is still empty for an engine object that is no
// scene object, template or component.
bool Converter<Ref<SceneObject>>::Check(lua_State* L, int index) {
    return HostObjects::Find(L, index) != nullptr;
}

void Converter<ScriptArg>::Put(lua_State* L, const ScriptArg& value) {
    const auto put = [L]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            lua_pushnil(L);
        } else {
            // Unqualified, the name would find this converter's own Put, which takes a ScriptArg.
            kw::Put(L, held);
        }
    };
    std::visit(put, value.value);
}

void Converter<LuaFunctionRef>::Put(lua_State* L, const LuaFunctionRef& value) {
    value.Push(L);
}

LuaFunctionRef Converter<LuaFunctionRef>::Get(lua_State* L, int index) {
    if (Check(L, index)) return {L, index};
    // lua_isnil is false for an absent argument, so a script has to pass nil explicitly to get an
    // empty reference.
    if (lua_isnil(L, index)) return {};
    throw ScriptError("Converter : bad function");
}

bool Converter<LuaFunctionRef>::Check(lua_State* L, int index) {
    return lua_isfunction(L, index);
}

void Converter<const Type*>::Put(lua_State* L, const Type* value) {
    HostObjects::Push(L, HostObject::Lasting(value));
}

// An unknown name or a userdata that holds no Type throws, but nil, numbers, tables and other
// kinds of value quietly give null.
const Type* Converter<const Type*>::Get(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        const std::string_view name = LuaRaw::ToText(L, index);
        if (const Type* type = LuaToAddonMgr::GetType(name)) return type;
        throw ScriptError("bad type name : " + std::string(name));
    }
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;

    const HostObject* object = HostObjects::Find(L, index);
    if (!object) throw ScriptError("null type");
    if (const auto type = object->Share<const Type>()) return type.get();
    throw ScriptError("need Type, got " + object->ClassName());
}

bool Converter<const Type*>::Check(lua_State* L, int index) {
    // An unknown name fails the check here, where Get would throw.
    if (lua_type(L, index) == LUA_TSTRING) return LuaToAddonMgr::GetType(LuaRaw::ToText(L, index)) != nullptr;
    return IsType<std::shared_ptr<const Type>>(L, index);
}

void Converter<Vec2>::Put(lua_State* L, Vec2 value) {
    PushFields(L, "xy", {value.x, value.y});
}

Vec2 Converter<Vec2>::Get(lua_State* L, int index) {
    // Each field falls back by itself, so {y = 2} reads as (0, 2) and a value that is no table as
    // (0, 0).
    return {FindNumber(L, index, "x").value_or(0), FindNumber(L, index, "y").value_or(0)};
}

bool Converter<Vec2>::Check(lua_State* L, int index) {
    return FindNumber(L, index, "x") && FindNumber(L, index, "y");
}

void Converter<Vec3>::Put(lua_State* L, Vec3 value) {
    PushFields(L, "xyz", {value.x, value.y, value.z});
}

Vec3 Converter<Vec3>::Get(lua_State* L, int index) {
    return {kw::Get<Vec2>(L, index), FindNumber(L, index, "z").value_or(0)};
}

bool Converter<Vec3>::Check(lua_State* L, int index) {
    // Only x and y are required, in line with Get: {x = 1, y = 2} passes and reads as (1, 2, 0).
    return IsType<Vec2>(L, index);
}

void Converter<Color>::Put(lua_State* L, Color value) {
    PushFields(L, "rgba", {value.r, value.g, value.b, value.a});
}

Color Converter<Color>::Get(lua_State* L, int index) {
    // Alpha defaults to 1 rather than 0, so {r = 1} is opaque red, and a value that is no table is
    // opaque black.
    return {FindNumber(L, index, "r").value_or(0), FindNumber(L, index, "g").value_or(0),
            FindNumber(L, index, "b").value_or(0), FindNumber(L, index, "a").value_or(1)};
}

bool Converter<Color>::Check(lua_State* L, int index) {
    return FindNumber(L, index, "r") && FindNumber(L, index, "g") && FindNumber(L, index, "b");
}

}  // namespace kw
