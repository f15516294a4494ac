/*
 * Tells the kind of a file by its first bytes and lists its entries as text. ListFile takes a
 * package or bundle straight to ListContainer; a zip archive, which starts with "PK", has its
 * members named one by one, and those that are containers are listed below their name.
 */
#include "pack/Listing.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/package/AppArchive.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"
#include "pack/ContainerWriter.h"

namespace kw {
namespace {

bool IsContainer(std::string_view bytes) {
    return bytes.starts_with(kPackageMagic) || bytes.starts_with(kBundleMagic);
}

std::string_view FileTypeName(std::uint8_t flags) {
    // The other flag bits are masked off, so they do not turn a known type into unknown.
    switch (flags & package_flags::kFileTypeMask) {
        case package_flags::kRaw: return "raw";
        case package_flags::kBundle: return "bundle";
        case package_flags::kTexture: return "texture";
        default: return "unknown";
    }
}

std::string ListContainer(std::string_view bytes) {
    const bool isPackage = bytes.starts_with(kPackageMagic);
    std::string lines;
    for (const PackedEntry& entry : ReadPackedEntries(isPackage ? kPackageMagic : kBundleMagic, bytes)) {
        // A package keeps the type in the entry's flags, while a bundle's entry has to be unpacked
        // and decoded to learn it.
        const std::string type =
            isPackage ? std::string(FileTypeName(entry.flags)) : BundleMember::Decode(entry.Unpacked()).type;
        lines += fmt::format("{:>10} {:<8} {:<18} {}\n", entry.size, entry.deflated ? "deflated" : "stored", type,
                             entry.name);
    }
    return lines;
}

}  // namespace

std::string ListFile(const std::filesystem::path& file) {
    if (const std::string bytes = Files::ReadText(file); IsContainer(bytes)) {
        return ListContainer(bytes);
    } else if (!bytes.starts_with("PK")) {
        throw std::runtime_error(fmt::format("{} is neither an app archive, a package nor a bundle", file.string()));
    }

    const AppArchive archive(file.string());
    std::string lines;
    for (const auto& [name, member] : archive.Members()) {
        lines += fmt::format("{} ({} bytes)\n", name, member.size);
        // Members that are no containers get the heading line alone.
        if (const std::string bytes = archive.Read(name); IsContainer(bytes)) lines += ListContainer(bytes);
    }
    return lines;
}

}  // namespace kw
