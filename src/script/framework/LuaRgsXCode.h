#pragma once

#include <string_view>

#include "engine/core/Text.h"

// Reads numeric constants that are written as in a C header: `#define NAME value` and `enum { A, B = 5 };`. A value is
// a sum of integers and earlier names. Parentheses, and all characters that mean nothing here, are skipped.
namespace kw::LuaRgsXCode {

// Logs the first fault of the text, and throws it.
TextMap<double> Parse(std::string_view text);

}  // namespace kw::LuaRgsXCode
