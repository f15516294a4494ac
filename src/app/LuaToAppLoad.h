#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The functions of the script module `Tolmen` through which "appload" takes part in the boot.
namespace kw::LuaToAppLoad {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToAppLoad
