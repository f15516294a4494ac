#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "engine/core/Object.h"
#include "engine/lua/LuaRef.h"

namespace kw {

// A host object as scripts hold it. Scene objects and components are held weakly. An asset is shared, so that the
// unload pass spares it, and is gone once it is destroyed. Any other object is plain: shared, and known by its class.
class HostObject {
public:
    HostObject() = default;

    template <std::derived_from<Object> T>
    HostObject(const Ref<T>& object) : mEngineObject(const_cast<std::remove_const_t<T>*>(object.Get())) {}

    template <class T>
    HostObject(const std::shared_ptr<T>& object) : mShared(std::const_pointer_cast<std::remove_const_t<T>>(object)) {
        if constexpr (std::derived_from<T, Object>) {
            mEngineObject = const_cast<std::remove_const_t<T>*>(object.get());
        } else if (object) {
            mPlainClass = &typeid(T);
        }
    }

    // A plain object that lives as long as the program, such as a Type.
    template <class T>
    static HostObject Lasting(const T* object) {
        return std::shared_ptr<const T>(std::shared_ptr<void>(), object);
    }

    explicit operator bool() const { return mPlainClass || mEngineObject; }

    // Null for a plain object and for one that is gone.
    Object* EngineObject() const { return mEngineObject.Get(); }

    // Null for an engine object.
    const std::type_info* PlainClass() const { return mPlainClass; }
    const void* PlainAddress() const { return mPlainClass ? mShared.get() : nullptr; }

    // The asset or plain object; null unless it is a T.
    template <class T>
    std::shared_ptr<T> Share() const {
        if constexpr (std::derived_from<T, Object>) {
            T* asset = mShared ? dynamic_cast<T*>(EngineObject()) : nullptr;
            return asset ? std::shared_ptr<T>(mShared, asset) : nullptr;
        } else {
            return mPlainClass && *mPlainClass == typeid(T) ? std::static_pointer_cast<T>(mShared) : nullptr;
        }
    }

    // These three need an object that tests true.
    std::string ClassName() const;
    std::string ToString() const;
    std::uint32_t HashCode() const;

private:
    Ref<Object> mEngineObject;
    std::shared_ptr<void> mShared;
    const std::type_info* mPlainClass = nullptr;
};

// A script value whose kind is known only at run time. Tables have no such form.
class LuaValue {
public:
    // Nil for a table, a thread, an absent value and an object that is gone.
    static LuaValue Read(lua_State* L, int index);
    void Push(lua_State* L) const;

    bool IsNil() const { return std::holds_alternative<std::monostate>(mValue); }

    // Null unless it holds a T: bool, double, std::string, LuaFunctionRef or HostObject.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&mValue);
    }

    // Empty for nil.
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, double, std::string, LuaFunctionRef, HostObject> mValue;
};

}  // namespace kw
