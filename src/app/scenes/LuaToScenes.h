#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The scene and fade functions of `Tolmen`.
namespace kw::LuaToScenes {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToScenes
