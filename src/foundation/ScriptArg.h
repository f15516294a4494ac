/*
 * Holds one value in a variant, with implicit constructors so that plain C++ values can be listed
 * as event arguments.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace kw {

// One argument of a named event, as a script will see it.
struct ScriptArg {
    ScriptArg() = default;
    // Takes exactly bool; an ordinary bool parameter would also accept unrelated pointers.
    ScriptArg(std::same_as<bool> auto flag) : value(flag) {}
    // Numbers share one alternative, so 3 equals 3.0, while true does not equal 1.
    ScriptArg(int number) : value(static_cast<double>(number)) {}
    ScriptArg(double number) : value(number) {}
    ScriptArg(std::string text) : value(std::move(text)) {}
    ScriptArg(std::string_view text) : value(std::string(text)) {}
    ScriptArg(const char* text) : value(std::string(text)) {}
    ScriptArg(Ref<Object> object) : value(object) {}

    bool operator==(const ScriptArg&) const = default;

    std::variant<std::monostate, bool, double, std::string, Ref<Object>> value;
};

using ScriptArgs = std::vector<ScriptArg>;

}  // namespace kw
