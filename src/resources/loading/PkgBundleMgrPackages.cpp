#include "resources/PkgBundleMgr.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"
#include "resources/loading/PkgFunctions.h"

namespace kw {
namespace {

constexpr size_t kTextureHeaderSize = 8;
constexpr std::int64_t kBigTexturePixels = 2048 * 1024;
constexpr int kWeightPerPixel = 4;

// Takes a little-endian number off the front of bytes that are known to hold it.
std::uint32_t Take(const char*& bytes, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(*bytes++)} << 8 * i;
    return value;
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
    // The library has checked the directory that it makes this buffer from.
    const std::unique_ptr<void, decltype(PkgFunctions::destroyBuffer)> buffer(
        PkgFunctions::getAllFileInfo(packageInfo.handle));
    if (!buffer) return;

    const char* bytes = static_cast<const char*>(buffer.get());
    for (std::uint32_t left = Take(bytes, 4); left > 0; --left) {
        const std::uint32_t fileIndex = Take(bytes, 4);
        const std::uint32_t flags = Take(bytes, 1);
        const std::uint32_t nameLength = Take(bytes, 1);
        const auto [slot, isNew] = assetInfos.try_emplace(UTF8::GetString({bytes, nameLength}));
        bytes += nameLength;
        if (!isNew) continue;

        Welm3AssetInfo& entry = slot->second;
        entry.name = slot->first;
        entry.mSourceType = SourceType::Package;
        entry.mSourceData = static_cast<std::uint8_t>(i);
        entry.mFileData = static_cast<std::int32_t>(fileIndex);
        entry.mLoadType = static_cast<LoadType>(flags >> 4);
        entry.mFileType = static_cast<Welm3FileType>(flags & 0x0F);
    }
}

std::shared_ptr<Texture> PkgBundleMgr::LoadTexture(std::string_view file, std::string_view bytes) {
    if (bytes.size() < kTextureHeaderSize) return nullptr;

    const char* header = bytes.data();
    const int width = static_cast<int>(Take(header, 2));
    const int height = static_cast<int>(Take(header, 2));
    const auto format = static_cast<TextureFormat>(Take(header, 1));
    Sampling sampling;
    sampling.mipmaps = Take(header, 1) > 1;
    sampling.filter = static_cast<FilterMode>(Take(header, 1));
    sampling.wrap = static_cast<WrapMode>(Take(header, 1));

    try {
        auto texture =
            Texture::FromRawPixels({width, height}, format, AsBytes(bytes.substr(kTextureHeaderSize)), sampling);
        texture->SetName(std::string(file));
        if (std::int64_t{width} * height >= kBigTexturePixels) {
            FWDebugUtil::Log("Big Texture {0}x{1}, rawSize={2}, {3}", width, height, bytes.size(), file);
        }
        return texture;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("LoadTexture error : {0}", ErrorText(error));
        return nullptr;
    }
}

std::int64_t PkgBundleMgr::GetTextureWeightCount(const Texture* texture) {
    return texture ? std::int64_t{texture->Width()} * texture->Height() * kWeightPerPixel : 0;
}

}  // namespace kw
