#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/binding/Converters.h"

// Host functions made directly from C++ functions, members and variables.
namespace kw {
namespace Binding {

// A parameter is read with `Get`. An engine object may also be taken by pointer (null when missing) or by reference
// (an error when missing).
template <class Parameter, class T = std::remove_cvref_t<Parameter>>
decltype(auto) Read(lua_State* L, int index) {
    if constexpr (std::derived_from<T, Object>) {
        return *Get<Ref<T>>(L, index);
    } else if constexpr (std::derived_from<std::remove_pointer_t<T>, Object>) {
        return Get<Ref<std::remove_cv_t<std::remove_pointer_t<T>>>>(L, index).Get();
    } else {
        return Get<T>(L, index);
    }
}

// The object of a member; never null.
template <class Class>
auto ReadSelf(lua_State* L) {
    if constexpr (std::derived_from<Class, Object>) {
        return &*Get<Ref<Class>>(L, 1);
    } else {
        auto self = Get<std::shared_ptr<Class>>(L, 1);
        if (!self) throw MissingReference(typeid(Class*));
        return self;
    }
}

// Reads the parameters from `first` on, in order, calls `function` with them and pushes its result.
template <class... Parameters, class Function>
int Call(lua_State* L, int first, Function function) {
    [[maybe_unused]] const auto next = [&first] { return first++; };
    std::tuple<decltype(Read<Parameters>(L, 0))...> arguments{Read<Parameters>(L, next())...};
    if constexpr (std::is_void_v<decltype(std::apply(function, std::move(arguments)))>) {
        std::apply(function, std::move(arguments));
        return 0;
    } else {
        return Put(L, std::apply(function, std::move(arguments)));
    }
}

template <class Result, class... Parameters>
int Use(lua_State* L, int, Result (*function)(Parameters...)) {
    return Call<Parameters...>(L, 1, function);
}

template <class Result, class Class, class... Parameters>
int Use(lua_State* L, int first, Result (Class::*method)(Parameters...)) {
    return Call<Parameters...>(L, first, std::bind_front(method, ReadSelf<Class>(L)));
}

template <class Result, class Class, class... Parameters>
int Use(lua_State* L, int first, Result (Class::*method)(Parameters...) const) {
    return Call<Parameters...>(L, first, std::bind_front(method, ReadSelf<Class>(L)));
}

template <class Value, class Class>
requires std::is_object_v<Value>
int Use(lua_State* L, int, Value Class::*field) {
    return Put(L, (*ReadSelf<Class>(L)).*field);
}

template <class Value>
requires std::is_object_v<Value>
int Use(lua_State* L, int, const Value* variable) {
    return Put(L, *variable);
}

template <class Value, class Class>
void Assign(lua_State* L, int index, Value Class::*field) {
    (*ReadSelf<Class>(L)).*field = Get<Value>(L, index);
}

}  // namespace Binding

// Calls a function, or a method of argument 1, with the arguments in order and returns its result. Given a field or a
// variable, returns its value. `Bind<&Lantern::IsLit>` serves as a function or as the getter of a property.
template <auto Target>
int Bind(lua_State* L) {
    return Binding::Use(L, 2, Target);
}

// The setter of a property, from a field or from a method with one parameter.
template <auto Member>
int BindSetter(lua_State* L) {
    constexpr int kValue = 3;
    if constexpr (std::is_member_object_pointer_v<decltype(Member)>) {
        Binding::Assign(L, kValue, Member);
    } else {
        Binding::Use(L, kValue, Member);
    }
    return 0;
}

// Stores argument 1 in a variable.
template <auto* Variable>
int BindStore(lua_State* L) {
    *Variable = Get<std::remove_pointer_t<decltype(Variable)>>(L, 1);
    return 0;
}

// Always returns that value.
template <auto Value>
int BindConstant(lua_State* L) {
    return Put(L, Value);
}

}  // namespace kw
