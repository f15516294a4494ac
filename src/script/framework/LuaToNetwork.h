#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The function of `Tolmen` that keeps the scripts' network handlers for them.
namespace kw::LuaToNetwork {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToNetwork
