/*
 * Reads the layout that packages, bundles and patches share, and lets no entry out before its
 * bounds and checksum hold. The constructor parses the header first, because the header tells how
 * many more bytes the directory or the signature check needs. The directory then becomes a list of
 * entries, and later reads go back to the file with the offsets and sizes from that list. Those
 * reads change no member, and the bounds tested while parsing are what they rely on for their
 * buffer sizes.
 */
#include "engine/package/Container.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <zlib.h>

#include "engine/package/LittleEndian.h"
#include "engine/package/Signature.h"

namespace kw {
namespace {

// The package library reports sizes and offsets as signed 32-bit numbers.
constexpr std::uint32_t kLargestSize = std::numeric_limits<std::int32_t>::max();
// Deflate can do no better, so a larger claim is refused before memory is set aside for it.
constexpr std::uint64_t kBestDeflateRatio = 1032;

struct Header {
    std::uint32_t totalSize;
    std::uint32_t directorySize;
    std::uint32_t checksum;

    std::size_t DataStart() const { return kContainerHeaderSize + directorySize; }
    // Cannot wrap below zero once `ParseHeader` has accepted the header, since `totalSize` then
    // covers at least the header, the directory and the signature.
    std::size_t DataEnd() const { return totalSize - kSignatureSize; }
};

Header ParseHeader(std::string_view magic, std::string_view bytes, std::int64_t available) {
    LittleEndianReader reader(bytes);
    if (reader.Take(magic.size()) != magic) throw std::runtime_error("not a file of this kind");
    const auto version = reader.Read<std::uint32_t>();
    if (version != kContainerVersion) throw std::runtime_error(fmt::format("unknown format version {}", version));

    // The braces evaluate their reads from left to right, so the order of the fields in `Header`
    // is the order in the file. The same holds for `ContainerEntry` in `ParseEntry`.
    const Header header{reader.Read<std::uint32_t>(), reader.Read<std::uint32_t>(), reader.Read<std::uint32_t>()};
    if (header.totalSize > available) throw std::runtime_error("the file is truncated");
    if (header.totalSize > kLargestSize || header.DataStart() + kSignatureSize > header.totalSize) {
        throw std::runtime_error("the header is damaged");
    }
    return header;
}

ContainerEntry ParseEntry(LittleEndianReader& reader, const Header& header) {
    ContainerEntry entry{.name = std::string(reader.ReadSized<std::uint8_t>()),
                         .flags = reader.Read<std::uint8_t>(),
                         .deflated = reader.Read<std::uint8_t>() != 0,
                         .offset = reader.Read<std::uint32_t>(),
                         .storedSize = reader.Read<std::uint32_t>(),
                         .size = reader.Read<std::uint32_t>(),
                         .checksum = reader.Read<std::uint32_t>()};
    // The sum is taken in 64 bits, so a large offset plus a large stored size cannot wrap around
    // and seem to lie inside.
    const bool inside =
        entry.offset >= header.DataStart() && std::uint64_t{entry.offset} + entry.storedSize <= header.DataEnd();
    // An entry stored in 10 bytes may claim up to 10 * 1032 = 10320 bytes when deflated, but
    // exactly 10 when not. Either way the size fits a signed 32-bit number.
    const bool plausible = entry.deflated
                               ? entry.size <= kLargestSize && entry.size <= entry.storedSize * kBestDeflateRatio
                               : entry.size == entry.storedSize;
    if (!inside || !plausible) throw std::runtime_error(fmt::format("the entry '{}' is out of bounds", entry.name));
    return entry;
}

// `bytes` start with the header and reach at least to the end of the directory.
std::vector<ContainerEntry> ParseDirectory(const Header& header, std::string_view bytes) {
    const std::string_view directory = bytes.substr(kContainerHeaderSize, header.directorySize);
    // The checksum covers the 16 header bytes before its own field, then runs on through the
    // directory.
    const std::string_view checkedHeader = bytes.substr(0, kContainerHeaderSize - sizeof header.checksum);
    if (Checksum(directory, Checksum(checkedHeader)) != header.checksum) {
        throw std::runtime_error("the directory is damaged");
    }

    std::vector<ContainerEntry> entries;
    for (LittleEndianReader reader(directory); reader.Remaining() > 0;) entries.push_back(ParseEntry(reader, header));
    return entries;
}

}  // namespace

std::uint32_t Checksum(std::string_view bytes, std::uint32_t previous) {
    // zlib takes a null pointer as a request for the initial value.
    if (bytes.empty()) return previous;
    return static_cast<std::uint32_t>(crc32_z(previous, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

bool Inflate(std::string_view deflated, std::span<char> destination) {
    // `uncompress` takes the room in `size` and leaves the number of bytes written there. Too much
    // data makes the status fail, and too little shows only in the comparison of sizes.
    uLongf size = destination.size();
    const int status = uncompress(reinterpret_cast<Bytef*>(destination.data()), &size,
                                  reinterpret_cast<const Bytef*>(deflated.data()), deflated.size());
    return status == Z_OK && size == destination.size();
}

std::vector<ContainerEntry> ParseContainer(std::string_view magic, std::string_view bytes) {
    return ParseDirectory(ParseHeader(magic, bytes, std::ssize(bytes)), bytes);
}

Container::Container(std::string_view magic, const std::string& path, std::int64_t offset, Trust trust)
    : mFile(path), mOffset(offset) {
    const std::string headerBytes = mFile.Read(offset, kContainerHeaderSize);
    const Header header = ParseHeader(magic, headerBytes, mFile.Size() - offset);
    if (trust == Trust::RequireSignature) {
        // This also rules out any offset but 0: in a file of 1000 bytes, a container at 100 can
        // claim at most 900, which never equals 1000.
        if (header.totalSize != mFile.Size()) throw std::runtime_error("stray bytes follow the signature");
        // The entries come from the same bytes whose signature was verified, not from the header
        // that was read earlier.
        const std::string bytes = mFile.Read(offset, header.totalSize);
        RequireTrustedSignature(bytes);
        mEntries = ParseContainer(magic, bytes);
    } else {
        mEntries = ParseDirectory(header, mFile.Read(offset, static_cast<std::int64_t>(header.DataStart())));
    }
}

void Container::ReadInto(const ContainerEntry& entry, std::span<char> destination) const {
    if (!entry.deflated) return ReadStored(entry, destination);

    std::string stored(entry.storedSize, '\0');
    // `ReadStored` compares the checksum before anything is inflated, because the checksum is of
    // the stored bytes.
    ReadStored(entry, stored);
    if (!Inflate(stored, destination)) {
        throw std::runtime_error(fmt::format("the entry '{}' does not inflate", entry.name));
    }
}

std::string Container::Read(const ContainerEntry& entry) const {
    std::string bytes(entry.size, '\0');
    ReadInto(entry, bytes);
    return bytes;
}

void Container::ReadStored(const ContainerEntry& entry, std::span<char> destination) const {
    // Entry offsets count from the container's start, so one inside a larger file needs `mOffset`
    // added.
    mFile.ReadInto(mOffset + entry.offset, destination);
    if (Checksum({destination.data(), destination.size()}) != entry.checksum) {
        throw std::runtime_error(fmt::format("the entry '{}' is damaged", entry.name));
    }
}

}  // namespace kw
