#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole zlib streams, at the default level.
namespace kw::nub_zlib {

// Fails only for want of memory, and then throws.
std::string Compress(std::string_view bytes);

// Nothing unless the bytes begin with a complete stream.
std::optional<std::string> Uncompress(std::string_view stream);

}  // namespace kw::nub_zlib
