#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The functions of `Tolmen` that reach the platform: purchases, consent, analytics, device ids, the login and sharing.
namespace kw::LuaToPlatform {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToPlatform
