#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The sound and music functions of `Tolmen`.
namespace kw::LuaToPlaySound {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToPlaySound
