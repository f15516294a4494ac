#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The logging functions of `Tolmen`.
namespace kw::LuaToLogger {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToLogger
