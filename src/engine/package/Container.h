#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/package/RandomAccessFile.h"

namespace kw {

// Packages, bundles and patches share one layout (docs/content.md): a header, a checked directory, the entries and a
// signature. The first four bytes tell them apart.
inline constexpr std::string_view kPackageMagic = "KWPK";
inline constexpr std::string_view kBundleMagic = "KWAB";
inline constexpr std::string_view kPatchMagic = "KWPT";
inline constexpr std::uint32_t kContainerVersion = 1;
inline constexpr std::size_t kContainerHeaderSize = 20;

struct ContainerEntry {
    std::string name;
    // The container's user gives them their meaning.
    std::uint8_t flags = 0;
    bool deflated = false;
    // From the start of the container.
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t size = 0;
    // Of the bytes as stored.
    std::uint32_t checksum = 0;
};

// CRC-32, continued from `previous`.
std::uint32_t Checksum(std::string_view bytes, std::uint32_t previous = 0);

// Fills `destination` exactly; false when the bytes inflate to anything else.
bool Inflate(std::string_view deflated, std::span<char> destination);

// The entries of a container that lies whole in memory. Throws std::runtime_error unless the directory is sound.
std::vector<ContainerEntry> ParseContainer(std::string_view magic, std::string_view bytes);

// An open container. Any number of threads may read it at once; damage is thrown as std::runtime_error.
class Container {
public:
    enum class Trust {
        // The container fills its file and is signed with the key of the mounted app archive.
        RequireSignature,
        // Something else answers for the bytes: the app archive, a signed package, or a check of what they yield.
        Vouched,
    };

    Container(std::string_view magic, const std::string& path, std::int64_t offset, Trust trust);

    const std::vector<ContainerEntry>& Entries() const { return mEntries; }
    // `destination` has the entry's size.
    void ReadInto(const ContainerEntry& entry, std::span<char> destination) const;
    std::string Read(const ContainerEntry& entry) const;

private:
    void ReadStored(const ContainerEntry& entry, std::span<char> destination) const;

    RandomAccessFile mFile;
    std::int64_t mOffset;
    std::vector<ContainerEntry> mEntries;
};

}  // namespace kw
