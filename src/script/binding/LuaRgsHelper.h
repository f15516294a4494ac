#pragma once

#include <concepts>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "script/binding/Bind.h"
#include "script/binding/Converters.h"

// All that a file of bindings needs: registration, argument checks and, through the headers above, conversion.
//
//     int Lantern_Burn(lua_State* L) {
//         CheckArgCount(L, 2, "Usage: Burn(seconds)");
//         GetSelf<Lantern>(L, "Lantern:Burn").Burn(Get<float>(L, 2));
//         return 0;
//     }
//
//     void LuaToLantern::Register(lua_State* L) {
//         const RgsScope scope = RgsClass<Lantern, Component>(L, "Lantern");
//         scope.Functions({{"Burn", Lantern_Burn}, {"IsLit", Bind<&Lantern::IsLit>}});
//         scope.PropertyX("tint", Bind<&Lantern::Tint>, BindSetter<&Lantern::SetTint>);
//     }
//
// Each `Register` has its line in script/Registrars.cpp. A host function fails by throwing: a ScriptError reaches the
// script as its text, any other exception behind "[SafeCall] : exception \n".
namespace kw {

// The guarded entry of every host function. While one runs, the calling Lua thread is the host's current one.
namespace SafeCall {

// Takes `upCount` values off the stack, which the function finds as its upvalues from 2 on.
void Push(lua_State* L, lua_CFunction function, int upCount = 0);

}  // namespace SafeCall

class RgsScope;

// Opens the table at a dotted path, making what is missing of it. Throws when the path meets another kind of value.
RgsScope RgsM(lua_State* L, std::string_view name);

// Opens the class of T, whose entries every T and the global table `name` reach. What it lacks is looked up in the
// class of B; a plain T has no base. An object whose own class is not registered gets that of its nearest C++ base.
template <class T, class B = Object>
RgsScope RgsClass(lua_State* L, std::string_view name);

// An open module or class. The table that takes its entries is on the stack top until the scope ends.
class RgsScope {
public:
    struct Function {
        std::string_view name;
        lua_CFunction function;
    };

    void FunctionX(std::string_view name, lua_CFunction function) const;
    void Functions(std::initializer_list<Function> functions) const;

    // The getter gets the object; the setter gets the object, the key and, at index 3, the value. Either may be null.
    void PropertyX(std::string_view name, lua_CFunction getter, lua_CFunction setter = nullptr) const;

    template <class T>
    void Constant(std::string_view name, const T& value) const {
        Put(mState, value);
        LuaRaw::SetField(mState, mTable, name);
    }

    // Adds "GetClassType", which returns the type object of C.
    template <class C>
    void ClassType() const {
        if constexpr (std::derived_from<C, Object>) {
            AddClassType(HostObject::Lasting(&C::StaticType()));
        } else {
            AddClassType(HostObject::Lasting(&typeid(C)));
        }
    }

private:
    friend RgsScope RgsM(lua_State* L, std::string_view name);
    template <class T, class B>
    friend RgsScope RgsClass(lua_State* L, std::string_view name);

    RgsScope(lua_State* L, std::string_view name);
    RgsScope(lua_State* L, std::string_view name, const Type& type, const Type& base);
    RgsScope(lua_State* L, std::string_view name, const std::type_info& plainClass);

    void AdoptMetatable();
    void AddClassType(const HostObject& type) const;

    lua_State* mState;
    GuardStack mGuard;
    int mTable;
};

template <class T, class B>
RgsScope RgsClass(lua_State* L, std::string_view name) {
    if constexpr (std::derived_from<T, Object>) {
        return RgsScope(L, name, T::StaticType(), B::StaticType());
    } else {
        return RgsScope(L, name, typeid(T));
    }
}

// Raises `usage` unless there are exactly `count` arguments, the object of a method call among them.
void CheckArgCount(lua_State* L, int count, std::string_view usage);

// Whether the arguments from `first` on have these types.
template <class... Types>
bool CheckTypes(lua_State* L, int first = 1) {
    return (IsType<Types>(L, first++) && ...);
}

// Raises "invalid arguments to method: " and `member`, such as "Frame:Hide".
[[noreturn]] void InvalidArguments(std::string_view member);

// Argument 1, which must itself be a live T and be followed by arguments of the types `Rest`.
template <class T, class... Rest>
T& GetSelf(lua_State* L, std::string_view member) {
    const Ref<T> self = CheckTypes<Ref<T>, Rest...>(L) ? Get<Ref<T>>(L, 1) : nullptr;
    if (!self) InvalidArguments(member);
    return *self;
}

}  // namespace kw
