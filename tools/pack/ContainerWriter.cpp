/*
 * Builds and reads the container format that packages, bundles and patches share: a header, a
 * directory, the stored bytes of the entries back to back, and room for a signature. Entries are
 * brought into their stored form first, and the directory then records where each one lands and
 * the checksum that reading verifies. A patch is itself a container with one entry, a list of
 * steps that rebuild the new package from ranges of the old one and inserted bytes.
 */
#include "pack/ContainerWriter.h"

#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <zlib.h>

#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"
#include "engine/package/Patch.h"
#include "engine/package/Signature.h"

namespace kw {
namespace {

// Bytes that deflate to more than this share of their size are quicker read as they are.
constexpr double kWorthwhileRatio = 0.75;

std::string Deflate(std::string_view bytes) {
    // An upper bound for any input of this length, so the buffer cannot prove too small. The call
    // to compress replaces it with the length really used, to which the buffer is then cut.
    uLongf size = compressBound(bytes.size());
    std::string deflated(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                 bytes.size()) != Z_OK) {
        throw std::runtime_error("cannot deflate");
    }
    deflated.resize(size);
    return deflated;
}

// The offset is that of the first entry's bytes; each later entry follows at once. With an offset
// of 500, entries of 100 and 50 stored bytes are recorded at 500 and 600. The checksum is over the
// stored form, so it can be verified without inflating.
std::string WriteDirectory(const std::vector<PackedEntry>& entries, std::size_t offset) {
    std::string directory;
    for (const PackedEntry& entry : entries) {
        AppendSized<std::uint8_t>(directory, entry.name);
        AppendLittleEndian<std::uint8_t>(directory, entry.flags);
        AppendLittleEndian<std::uint8_t>(directory, entry.deflated);
        AppendLittleEndian<std::uint32_t>(directory, offset);
        AppendLittleEndian<std::uint32_t>(directory, entry.stored.size());
        AppendLittleEndian<std::uint32_t>(directory, entry.size);
        AppendLittleEndian<std::uint32_t>(directory, Checksum(entry.stored));
        offset += entry.stored.size();
    }
    return directory;
}

std::string_view StoredBytes(std::string_view container, const ContainerEntry& entry) {
    return container.substr(entry.offset, entry.storedSize);
}

void AppendInsert(std::string& steps, std::string_view bytes) {
    // Entries copied one right after the other leave no gap, and so no step.
    if (bytes.empty()) return;
    steps.push_back(static_cast<char>(PatchStep::Insert));
    AppendSized<std::uint32_t>(steps, bytes);
}

void AppendCopy(std::string& steps, const ContainerEntry& entry) {
    steps.push_back(static_cast<char>(PatchStep::Copy));
    AppendLittleEndian<std::uint32_t>(steps, entry.offset);
    AppendLittleEndian<std::uint32_t>(steps, entry.storedSize);
}

}  // namespace

PackedEntry PackedEntry::Stored(std::string name, std::string bytes, std::uint8_t flags) {
    // Braced initialisers run in order, so the size is taken before the bytes are moved away.
    return {.name = std::move(name), .flags = flags, .size = bytes.size(), .stored = std::move(bytes)};
}

PackedEntry PackedEntry::Compact(std::string name, std::string bytes, std::uint8_t flags) {
    PackedEntry entry = Stored(std::move(name), std::move(bytes), flags);
    std::string deflated = Deflate(entry.stored);
    // 1000 bytes that deflate to 750 are kept deflated; at 751 they stay as they are. Either way
    // the size remains that of the original bytes, which Unpacked needs for its buffer.
    if (static_cast<double>(deflated.size()) <= kWorthwhileRatio * static_cast<double>(entry.size)) {
        entry.deflated = true;
        entry.stored = std::move(deflated);
    }
    return entry;
}

std::string PackedEntry::Unpacked() const {
    if (!deflated) return stored;
    std::string bytes(size, '\0');
    if (!Inflate(stored, bytes)) throw std::runtime_error(fmt::format("the entry '{}' does not inflate", name));
    return bytes;
}

PackedEntry PackageEntry(std::string name, std::string bytes, std::uint8_t flags) {
    // The load type has to be masked off: 0x51 is a bundle with deferred references, and 0x51 &
    // 0x0F gives 0x01.
    const bool isBundle = (flags & package_flags::kFileTypeMask) == package_flags::kBundle;
    return (isBundle ? PackedEntry::Stored : PackedEntry::Compact)(std::move(name), std::move(bytes), flags);
}

std::string WriteContainer(std::string_view magic, const std::vector<PackedEntry>& entries) {
    // A first pass over the directory measures it, as the offsets in it depend on its own size.
    const std::size_t dataStart = kContainerHeaderSize + WriteDirectory(entries, 0).size();
    const std::string directory = WriteDirectory(entries, dataStart);
    std::size_t dataSize = 0;
    for (const PackedEntry& entry : entries) dataSize += entry.stored.size();

    std::string bytes(magic);
    AppendLittleEndian<std::uint32_t>(bytes, kContainerVersion);
    AppendLittleEndian<std::uint32_t>(bytes, dataStart + dataSize + kSignatureSize);
    AppendLittleEndian<std::uint32_t>(bytes, directory.size());
    // The checksum of the header so far seeds that of the directory, so one field covers both. It
    // has to be the last field of the header, as one appended later would not be covered.
    AppendLittleEndian<std::uint32_t>(bytes, Checksum(directory, Checksum(bytes)));
    bytes += directory;
    for (const PackedEntry& entry : entries) bytes += entry.stored;
    bytes.append(kSignatureSize, '\0');
    return bytes;
}

std::vector<PackedEntry> ReadPackedEntries(std::string_view magic, std::string_view bytes) {
    std::vector<PackedEntry> entries;
    for (const ContainerEntry& entry : ParseContainer(magic, bytes)) {
        const std::string_view stored = StoredBytes(bytes, entry);
        if (Checksum(stored) != entry.checksum) {
            throw std::runtime_error(fmt::format("the entry '{}' is damaged", entry.name));
        }
        entries.push_back({entry.name, entry.flags, entry.deflated, entry.size, std::string(stored)});
    }
    return entries;
}

// Suppose the new package has A at 100 to 200, B up to 260 and C up to 300, and only B changed.
// The steps are then: insert 0 to 100, copy A, insert 200 to 260, copy C, insert the rest from
// 300. The checksum in front ties the steps to the one old package whose offsets they use.
std::string WritePatch(std::string_view oldPackage, std::string_view newPackage) {
    std::map<std::string, ContainerEntry> uncopied;
    for (const ContainerEntry& entry : ParseContainer(kPackageMagic, oldPackage)) uncopied.emplace(entry.name, entry);

    std::string steps;
    AppendLittleEndian<std::uint32_t>(steps, Checksum(oldPackage));
    // How many bytes of the new package the steps yield so far. A skipped entry leaves it alone,
    // so its bytes fall into the next insert.
    std::size_t covered = 0;
    for (const ContainerEntry& entry : ParseContainer(kPackageMagic, newPackage)) {
        // Extracting uses each old entry once at most; a repeated name finds nothing and is
        // inserted.
        const auto old = uncopied.extract(entry.name);
        // An entry that starts before the covered end would make the subtraction below wrap
        // around.
        if (!old || entry.offset < covered) continue;
        if (StoredBytes(oldPackage, old.mapped()) != StoredBytes(newPackage, entry)) continue;
        AppendInsert(steps, newPackage.substr(covered, entry.offset - covered));
        AppendCopy(steps, old.mapped());
        covered = entry.offset + entry.storedSize;
    }
    AppendInsert(steps, newPackage.substr(covered));
    return WriteContainer(kPatchMagic, {PackedEntry::Compact("steps", std::move(steps))});
}

}  // namespace kw
