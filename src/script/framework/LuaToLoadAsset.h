#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The functions of `Tolmen` that load single assets, texts and files of constants.
namespace kw::LuaToLoadAsset {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToLoadAsset
