/*
 * Names each result by a SHA-256 hash of the tool sources, the label and the inputs, so a changed
 * input leads to another file and never to an overwritten one. The tool sources are hashed once,
 * in the constructor. Get notes each file that it looks for, and Prune deletes the rest, so it
 * belongs after the last Get.
 */
#include "pack/CookCache.h"

#include <array>
#include <utility>

#include <fmt/format.h>
#include <openssl/sha.h>

#include "engine/core/Files.h"
#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".cooked";

void AppendContents(std::string& out, const fs::path& path) {
    // The size in front keeps neighbours apart: "ab" and "c" hash differently from "a" and "bc". A
    // missing path adds just its name.
    AppendSized<std::uint32_t>(out, path.filename().string());
    if (fs::is_directory(path)) {
        // The set sorts the children; in the order of the iterator, equal folders could hash
        // differently.
        const std::set<fs::path> children{fs::directory_iterator(path), fs::directory_iterator()};
        for (const fs::path& child : children) AppendContents(out, child);
    } else if (fs::exists(path)) {
        AppendSized<std::uint32_t>(out, Files::ReadText(path));
    }
}

std::string Hash(std::string seed, const std::vector<fs::path>& paths) {
    for (const fs::path& path : paths) AppendContents(seed, path);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(seed.data()), seed.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

CookCache::CookCache(fs::path folder, const std::vector<fs::path>& toolSources)
    : mFolder(std::move(folder)), mToolHash(Hash({}, toolSources)) {
    if (!mFolder.empty()) fs::create_directories(mFolder);
}

std::vector<PackedEntry> CookCache::Get(std::string_view label, const std::vector<fs::path>& inputs, const Cook& cook) {
    if (mFolder.empty()) return cook();

    const fs::path file = (mFolder / Hash(fmt::format("{}{}\n", mToolHash, label), inputs)).concat(kExtension);
    {
        // Held just for the set, so that threads can cook at the same time.
        const std::lock_guard lock(mMutex);
        mUsed.insert(file);
    }
    try {
        return ReadPackedEntries(kPackageMagic, Files::ReadText(file));
    } catch (const std::exception&) {
        // Missing or damaged: either way it is made again.
    }
    std::vector<PackedEntry> entries = cook();
    Files::Replace(file, WriteContainer(kPackageMagic, entries));
    return entries;
}

void CookCache::Prune() const {
    if (mFolder.empty()) return;
    const std::lock_guard lock(mMutex);
    for (const auto& entry : fs::directory_iterator(mFolder)) {
        // Files with another extension are left alone.
        if (entry.path().extension() == kExtension && !mUsed.contains(entry.path())) fs::remove(entry.path());
    }
}

}  // namespace kw
