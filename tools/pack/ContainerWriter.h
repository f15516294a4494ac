#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// An entry of a package, bundle or patch in the form in which it is stored.
struct PackedEntry {
    std::string name;
    std::uint8_t flags = 0;
    bool deflated = false;
    std::size_t size = 0;
    std::string stored;

    static PackedEntry Stored(std::string name, std::string bytes, std::uint8_t flags = 0);
    // Deflated where that saves enough to be worth inflating, else stored.
    static PackedEntry Compact(std::string name, std::string bytes, std::uint8_t flags = 0);

    std::string Unpacked() const;
};

// The flags of a package entry are a file type plus a load type.
namespace package_flags {
inline constexpr std::uint8_t kRaw = 0x00;
inline constexpr std::uint8_t kBundle = 0x01;
inline constexpr std::uint8_t kTexture = 0x02;
inline constexpr std::uint8_t kFileTypeMask = 0x0F;
inline constexpr std::uint8_t kDeferredReferences = 0x50;
}  // namespace package_flags

// Picks the form that the flags call for: bundles are read in place, so they are never deflated.
PackedEntry PackageEntry(std::string name, std::string bytes, std::uint8_t flags);

// The bytes of a container whose signature is still blank.
std::string WriteContainer(std::string_view magic, const std::vector<PackedEntry>& entries);
// The reverse; throws std::runtime_error when the container is damaged.
std::vector<PackedEntry> ReadPackedEntries(std::string_view magic, std::string_view bytes);

// The patch that turns one package into another, copying the entries that did not change.
std::string WritePatch(std::string_view oldPackage, std::string_view newPackage);

}  // namespace kw
