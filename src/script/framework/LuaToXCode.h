#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The function of `Tolmen` that reads a file of header constants into a table.
namespace kw::LuaToXCode {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToXCode
