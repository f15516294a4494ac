/*
 * Opens package files, adds their contents to the asset index and builds textures from raw pixels.
 * Opening yields a PackageInfo, whose handle LoadPkg needs to fetch the package's listing; the
 * listing is walked front to back and becomes entries in the caller's map, tagged with the
 * package's number. The texture part is separate and works on bytes that have already been read.
 */
#include "resources/PkgBundleMgr.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/package/LittleEndian.h"
#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"
#include "resources/loading/PkgFunctions.h"

namespace kw {
namespace {

// File index 4 bytes, flags 1, name length 1; the name itself follows.
constexpr size_t kEntryHeaderSize = 6;
constexpr size_t kTextureHeaderSize = 8;
constexpr std::int64_t kBigTexturePixels = 2048 * 1024;
constexpr int kWeightPerPixel = 4;

// The library does not tell a file index's size, but has checked the directory that it made it from.
LittleEndianReader TakeTrusted(const char*& position, size_t size) {
    // The exchange moves the caller's cursor past the piece, so the order of the calls decides
    // what is read.
    return LittleEndianReader({std::exchange(position, position + size), size});
}

std::optional<PackageInfo> IfOpen(PackageInfo package) {
    return package.handle != 0 ? std::optional(std::move(package)) : std::nullopt;
}

}  // namespace

std::optional<PackageInfo> PkgBundleMgr::OpenPkg(const std::string& file) {
    PackageInfo package{.fileUri = file};
    package.handle = PkgFunctions::openPkg(file.c_str(), &package.offset);
    return IfOpen(std::move(package));
}

std::optional<PackageInfo> PkgBundleMgr::OpenPkgInAssets(const std::string& pkgFileName) {
    PackageInfo package{.fileUri = AssetBundleUri::dataPath()};
    package.handle = PkgFunctions::openPkgInAssets(pkgFileName.c_str(), &package.offset);
    return IfOpen(std::move(package));
}

void PkgBundleMgr::LoadPkg(AssetInfoMap& assetInfos, const PackageInfo& packageInfo, int i) {
    // The library's buffer goes back to it on each way out, also when an insertion throws.
    const std::unique_ptr<void, decltype(PkgFunctions::destroyBuffer)> buffer(
        PkgFunctions::getAllFileInfo(packageInfo.handle));
    if (!buffer) return;

    const char* position = static_cast<const char*>(buffer.get());
    for (auto left = TakeTrusted(position, sizeof(std::uint32_t)).Read<std::uint32_t>(); left > 0; --left) {
        LittleEndianReader header = TakeTrusted(position, kEntryHeaderSize);
        const auto fileIndex = header.Read<std::uint32_t>();
        const auto flags = header.Read<std::uint8_t>();
        const auto nameLength = header.Read<std::uint8_t>();
        const std::string_view name = TakeTrusted(position, nameLength).Take(nameLength);
        const auto [slot, isNew] = assetInfos.try_emplace(UTF8::GetString(name));
        // The first entry for a name, compared without case, wins; a later duplicate has been read
        // past and is dropped.
        if (!isNew) continue;

        Welm3AssetInfo& entry = slot->second;
        entry.name = slot->first;
        entry.mSourceType = SourceType::Package;
        // Kept in one byte, so `i` must lie within 0 to 255.
        entry.mSourceData = static_cast<std::uint8_t>(i);
        entry.mFileData = static_cast<std::int32_t>(fileIndex);
        // One byte carries both kinds: 0x51 gives 5, PrefabRef, from the high half and 1,
        // AssetBundle, from the low half.
        entry.mLoadType = static_cast<LoadType>(flags >> 4);
        entry.mFileType = static_cast<Welm3FileType>(flags & 0x0F);
    }
}

std::shared_ptr<Texture> PkgBundleMgr::LoadTexture(std::string_view file, std::string_view bytes) {
    if (bytes.size() < kTextureHeaderSize) return nullptr;

    LittleEndianReader header(bytes);
    const int width = header.Read<std::uint16_t>();
    const int height = header.Read<std::uint16_t>();
    const auto format = static_cast<TextureFormat>(header.Read<std::uint8_t>());
    Sampling sampling;
    // A count of 0 or 1 means no mipmaps.
    sampling.mipmaps = header.Read<std::uint8_t>() > 1;
    sampling.filter = static_cast<FilterMode>(header.Read<std::uint8_t>());
    sampling.wrap = static_cast<WrapMode>(header.Read<std::uint8_t>());

    try {
        auto texture =
            Texture::FromRawPixels({width, height}, format, AsBytes(bytes.substr(kTextureHeaderSize)), sampling);
        texture->SetName(std::string(file));
        // Widened first, as the product of two 16-bit sides can exceed an int. 2048x1024 is
        // logged, 2048x1023 is not.
        if (std::int64_t{width} * height >= kBigTexturePixels) {
            FWDebugUtil::Log("Big Texture {0}x{1}, rawSize={2}, {3}", width, height, bytes.size(), file);
        }
        return texture;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("LoadTexture error : {0}", ErrorText(error));
        return nullptr;
    }
}

// Counts four per pixel whatever the format, so 1024x1024 weighs 4194304.
std::int64_t PkgBundleMgr::GetTextureWeightCount(const Texture* texture) {
    return texture ? std::int64_t{texture->Width()} * texture->Height() * kWeightPerPixel : 0;
}

}  // namespace kw
