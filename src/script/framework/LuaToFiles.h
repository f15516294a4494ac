#pragma once

#include <span>

#include "script/binding/LuaRgsHelper.h"

// The functions of `Tolmen` for files, and for scrambling, compressing and digesting texts. A file's name is relative
// to the persistent data root, unless the function is told that it is raw. A missing file is no error: it gives false.
namespace kw::LuaToFiles {

std::span<const RgsScope::Function> Functions();

}  // namespace kw::LuaToFiles
