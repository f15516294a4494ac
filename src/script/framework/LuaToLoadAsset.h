#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The functions of `Tolmen` that load, keep and unload single assets.
namespace kw::LuaToLoadAsset {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToLoadAsset
