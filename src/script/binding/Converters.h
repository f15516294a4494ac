#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/lua/HostObjects.h"
#include "engine/lua/Lua.h"
#include "foundation/ScriptArg.h"

// How values cross between the host and scripts: `Get<T>`, `Put` and `IsType<T>`.
//
//   bool                       any value by its truth
//   integers, float, double    a number or numeric text, else 0; integers truncate, saturate at 32 bits, then wrap
//   64-bit integers (size_t!)  go out as the decimal text of their unsigned pattern; come in as that or as a number
//   std::string, string_view   a string or a number, else empty; binary-safe
//   enums                      go out by name; come in by name or number, else an error
//   Vec2, Vec3, Color          plain tables {x, y, z} and {r, g, b, a}
//   Ref<SceneObject>           the object, or the one that a component is on, else empty
//   Ref<T>, T a component      that component, or the T of the object that the value is or is on, else empty
//   std::shared_ptr<T>         an asset or a plain host object; empty for no host object, an error for another one
//   const Type*                a type object or a type's name
//   LuaFunctionRef             a function, or empty for nil; anything else, an absent argument too, is an error
//   LuaTableRef, LuaRgsTableX  a table, else empty
//   LuaValue                   any value, untyped
//   std::optional<T>           nothing unless `IsType<T>`; goes out as nil when it holds nothing
//
// `Put` also takes nullptr, text literals, ScriptArg, pointers and references to engine objects, and makes host arrays
// of `Bytes` and of vectors of Refs. Whatever is empty or destroyed goes out as nil.
namespace kw {

class SceneObject;

// Specialise it, with those of `Put`, `Get` and `Check` that make sense, to let another type cross.
template <class T>
struct Converter;

template <class T>
T Get(lua_State* L, int index) {
    return Converter<T>::Get(L, index);
}

// Never raises. A component passes only as itself, though `Get` would also find it through its object.
template <class T>
bool IsType(lua_State* L, int index) {
    return Converter<T>::Check(L, index);
}

// An optional argument: it counts only when it has the expected type.
template <class T>
T GetOr(lua_State* L, int index, T fallback) {
    return IsType<T>(L, index) ? Get<T>(L, index) : std::move(fallback);
}

// Pushes the values in order and returns their number, so that a host function can end with it.
template <class... Values>
int Put(lua_State* L, const Values&... values) {
    (Converter<std::decay_t<const Values>>::Put(L, values), ...);
    return sizeof...(Values);
}

// True for an argument that was passed, even as nil.
inline bool IsArg(lua_State* L, int index) {
    return !lua_isnone(L, index);
}

// The workings of the converters below.
namespace Conversion {

std::uint64_t GetULong(lua_State* L, int index);
void PutULong(lua_State* L, std::uint64_t value);
std::optional<int> FindEnum(lua_State* L, int index, const EnumNames& names);
int GetEnum(lua_State* L, int index, const EnumNames& names);
bool IsEngineObject(lua_State* L, int index, const Type& type);
Object* GetEngineObject(lua_State* L, int index, const Type& type);
[[noreturn]] void FailCast(const HostObject& object, const std::type_info& wanted);
void LogFailure(const std::exception& error);

// Decimal digits up to the first other character, modulo 2^64. Blanks are skipped; there is no sign.
std::uint64_t ParseULong(std::string_view text);

}  // namespace Conversion

// Logs where `Get` would raise, and gives the type's default.
template <class T>
T SafeGet(lua_State* L, int index) {
    try {
        return Get<T>(L, index);
    } catch (const std::exception& error) {
        Conversion::LogFailure(error);
        return T{};
    }
}

template <>
struct Converter<bool> {
    static void Put(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool Get(lua_State* L, int index) { return lua_toboolean(L, index); }
    static bool Check(lua_State* L, int index) { return lua_isboolean(L, index); }
};

template <std::integral Int>
requires(sizeof(Int) < sizeof(std::uint64_t)) struct Converter<Int> {
    static void Put(lua_State* L, Int value) { lua_pushnumber(L, value); }
    static Int Get(lua_State* L, int index) {
        const double number = lua_tonumber(L, index);
        if (std::same_as<Int, std::uint32_t> && number > 0) return static_cast<Int>(Saturate<std::uint32_t>(number));
        return static_cast<Int>(Saturate<std::int32_t>(number));
    }
    static bool Check(lua_State* L, int index) { return lua_isnumber(L, index); }
};

template <std::integral Int>
requires(sizeof(Int) == sizeof(std::uint64_t)) struct Converter<Int> {
    static void Put(lua_State* L, Int value) { Conversion::PutULong(L, static_cast<std::uint64_t>(value)); }
    static Int Get(lua_State* L, int index) { return static_cast<Int>(Conversion::GetULong(L, index)); }
    static bool Check(lua_State* L, int index) { return lua_isstring(L, index); }
};

template <std::floating_point Real>
struct Converter<Real> {
    static void Put(lua_State* L, Real value) { lua_pushnumber(L, value); }
    static Real Get(lua_State* L, int index) { return static_cast<Real>(lua_tonumber(L, index)); }
    static bool Check(lua_State* L, int index) { return lua_isnumber(L, index); }
};

// The view is good while the value is on the stack. Reading a number turns it into its text there.
template <>
struct Converter<std::string_view> {
    static void Put(lua_State* L, std::string_view value) { LuaRaw::PushText(L, value); }
    static std::string_view Get(lua_State* L, int index) { return LuaRaw::ToText(L, index); }
    static bool Check(lua_State* L, int index) { return lua_isstring(L, index); }
};

// Leaves the value as it is, so it may be the key of a traversal.
template <>
struct Converter<std::string> : Converter<std::string_view> {
    static std::string Get(lua_State* L, int index);
};

template <>
struct Converter<const char*> {
    static void Put(lua_State* L, const char* value) { lua_pushstring(L, value); }
};

template <>
struct Converter<std::nullptr_t> {
    static void Put(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <class E>
requires std::is_enum_v<E>
struct Converter<E> {
    static void Put(lua_State* L, E value) { LuaRaw::PushText(L, EnumName(value)); }
    static E Get(lua_State* L, int index) { return static_cast<E>(Conversion::GetEnum(L, index, EnumNames::Of<E>())); }
    static bool Check(lua_State* L, int index) {
        return Conversion::FindEnum(L, index, EnumNames::Of<E>()).has_value();
    }
};

template <class T>
struct Converter<std::optional<T>> {
    static void Put(lua_State* L, const std::optional<T>& value) {
        value ? Converter<T>::Put(L, *value) : lua_pushnil(L);
    }
    static std::optional<T> Get(lua_State* L, int index) {
        return IsType<T>(L, index) ? std::optional<T>(kw::Get<T>(L, index)) : std::nullopt;
    }
};

template <class T>
struct Converter<Ref<T>> {
    static void Put(lua_State* L, const Ref<T>& value) { HostObjects::Push(L, value); }
    static Ref<T> Get(lua_State* L, int index) {
        return static_cast<T*>(Conversion::GetEngineObject(L, index, T::StaticType()));
    }
    static bool Check(lua_State* L, int index) { return Conversion::IsEngineObject(L, index, T::StaticType()); }
};

// Any live host object passes the check.
template <>
struct Converter<Ref<SceneObject>> {
    static void Put(lua_State* L, const Ref<SceneObject>& value);
    static Ref<SceneObject> Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

template <class T>
requires std::derived_from<T, Object>
struct Converter<T*> {
    static void Put(lua_State* L, T* value) { HostObjects::Push(L, Ref<T>(value)); }
};

template <std::derived_from<Object> T>
struct Converter<T> {
    static void Put(lua_State* L, const T& value) { HostObjects::Push(L, Ref<const T>(value)); }
};

template <class T>
struct Converter<std::shared_ptr<T>> {
    static void Put(lua_State* L, const std::shared_ptr<T>& value) { HostObjects::Push(L, value); }
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        const HostObject* object = HostObjects::Find(L, index);
        std::shared_ptr<T> shared = object ? object->Share<T>() : nullptr;
        if (object && !shared) Conversion::FailCast(*object, typeid(T));
        return shared;
    }
    static bool Check(lua_State* L, int index) {
        const HostObject* object = HostObjects::Find(L, index);
        return object && object->Share<T>();
    }
};

// Read a host byte array as std::shared_ptr<Bytes>.
template <>
struct Converter<Bytes> {
    static void Put(lua_State* L, const Bytes& value) { HostObjects::Push(L, std::make_shared<Bytes>(value)); }
};

template <class T>
struct Converter<std::vector<Ref<T>>> {
    static void Put(lua_State* L, const std::vector<Ref<T>>& value) {
        HostObjects::Push(L, std::make_shared<ObjectArray>(value.begin(), value.end()));
    }
};

template <std::derived_from<LuaTableRef> Table>
struct Converter<Table> {
    static void Put(lua_State* L, const Table& value) { value.Push(L); }
    static Table Get(lua_State* L, int index) { return Check(L, index) ? Table(L, index) : Table(); }
    static bool Check(lua_State* L, int index) { return lua_istable(L, index); }
};

template <>
struct Converter<ScriptArg> {
    static void Put(lua_State* L, const ScriptArg& value);
};

template <>
struct Converter<LuaValue> {
    static void Put(lua_State* L, const LuaValue& value) { value.Push(L); }
    static LuaValue Get(lua_State* L, int index) { return LuaValue::Read(L, index); }
    static bool Check(lua_State* L, int index) { return IsArg(L, index); }
};

template <>
struct Converter<LuaFunctionRef> {
    static void Put(lua_State* L, const LuaFunctionRef& value);
    static LuaFunctionRef Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

template <>
struct Converter<const Type*> {
    static void Put(lua_State* L, const Type* value);
    static const Type* Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

// A table passes the check when its x and y, or its r, g and b, are numbers. A missing z is 0 and a missing a is 1.
template <>
struct Converter<Vec2> {
    static void Put(lua_State* L, Vec2 value);
    static Vec2 Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

template <>
struct Converter<Vec3> {
    static void Put(lua_State* L, Vec3 value);
    static Vec3 Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

template <>
struct Converter<Color> {
    static void Put(lua_State* L, Color value);
    static Color Get(lua_State* L, int index);
    static bool Check(lua_State* L, int index);
};

}  // namespace kw
