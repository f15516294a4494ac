#include "engine/lua/LuaValue.h"

#include "engine/core/Asset.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/lua/HostObjects.h"
#include "engine/lua/Lua.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

std::string NameOf(const Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) return component->Owner().Name();
    if (const auto* asset = dynamic_cast<const Asset*>(&object)) return asset->Name();
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object)) return sceneObject->Name();
    return {};
}

}  // namespace

std::string HostObject::ClassName() const {
    return mPlainClass ? ReadableName(*mPlainClass) : std::string(mEngineObject->GetType().Name());
}

std::string HostObject::ToString() const {
    if (const auto type = Share<const Type>()) return std::string(type->Name());
    return mPlainClass ? ClassName() : NameOf(*mEngineObject) + " (" + ClassName() + ")";
}

std::uint32_t HostObject::HashCode() const {
    if (mPlainClass) return static_cast<std::uint32_t>(std::hash<const void*>()(mShared.get()));
    return mEngineObject->InstanceId();
}

LuaValue LuaValue::Read(lua_State* L, int index) {
    LuaValue value;
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: value.mValue = lua_toboolean(L, index) != 0; break;
        case LUA_TNUMBER: value.mValue = lua_tonumber(L, index); break;
        case LUA_TSTRING: value.mValue = std::string(LuaRaw::ToText(L, index)); break;
        case LUA_TFUNCTION: value.mValue = LuaFunctionRef(L, index); break;
        default:
            if (const HostObject* object = HostObjects::Find(L, index)) value.mValue = *object;
    }
    return value;
}

void LuaValue::Push(lua_State* L) const {
    if (const auto* flag = As<bool>()) return lua_pushboolean(L, *flag);
    if (const auto* number = As<double>()) return lua_pushnumber(L, *number);
    if (const auto* text = As<std::string>()) return LuaRaw::PushText(L, *text);
    if (const auto* function = As<LuaFunctionRef>()) return function->Push(L);
    if (const auto* object = As<HostObject>()) return HostObjects::Push(L, *object);
    lua_pushnil(L);
}

std::string LuaValue::ToString() const {
    if (const auto* flag = As<bool>()) return FormatArg(*flag).ToString();
    if (const auto* number = As<double>()) return FormatArg(*number).ToString();
    if (const auto* text = As<std::string>()) return *text;
    if (As<LuaFunctionRef>()) return "function";
    const auto* object = As<HostObject>();
    return object && *object ? object->ToString() : std::string();
}

}  // namespace kw
