#pragma once

#include <span>
#include <string>
#include <string_view>

#include "resources/tables/RawConfig.h"

namespace kw {

// What makes a row of a table read otherwise than it is written, as its configuration types the columns; empty when
// nothing does. A cell of an "int" column, and each item of an "int[]" one, must be empty or a whole number of 32 bits
// in decimal; one of a "float" or "float[]" column empty or a decimal number. When the configuration types every
// column, as one made for the scripts does, a row has one cell for each.
std::string RowFault(const RawConfig& config, std::span<const std::string_view> cells);

}  // namespace kw
