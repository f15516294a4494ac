#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The debug link's functions of `Tolmen`.
namespace kw::LuaToGMConfig {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToGMConfig
