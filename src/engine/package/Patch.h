#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

// A patch is a container whose one entry lists the steps that spell out the new package (docs/content.md).
enum class PatchStep : std::uint8_t { Copy, Insert };

// The new package. Throws std::runtime_error when the patch is damaged, was made for another package or yields
// anything but a package with a trusted signature.
std::string PatchedPackage(std::string_view oldPackage, const std::string& patchPath);

}  // namespace kw
