#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The ad functions of `Tolmen`.
namespace kw::LuaToGoogleMobileAds {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToGoogleMobileAds
