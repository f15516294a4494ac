/*
 * Holds the one index of asset names and loads assets from it synchronously. `Build` fills it
 * through an `IndexBuilder` and ties its end to the engine's shutdown. An entry's source type,
 * source number and file number then lead `LoadSync` to the built-in resources, an open bundle or
 * a package. Package files branch once more by file type, and a bundle within a package is opened
 * for its first asset and closed again, or borrowed from a request that has it open.
 */
#include "resources/loading/AssetIndex.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/package/BuiltinResources.h"
#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/RawAsset.h"
#include "resources/loading/BundleRequest.h"
#include "resources/loading/IndexBuilder.h"
#include "resources/loading/LoadTimers.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/loading/PkgFunctions.h"

namespace kw {
namespace {

std::optional<AssetIndex> gIndex;

// Matters only to a caller that asks for exactly `RawAsset`. Text is wrapped as one, an asset of
// another type is logged and dropped, and null passes through without a log.
std::shared_ptr<Asset> CheckRawAssetText(std::shared_ptr<Asset> asset, const Type& type) {
    if (!asset || &type != &RawAsset::StaticType()) return asset;
    if (asset->GetType().IsA(TextAsset::StaticType())) return RawAsset::WrapText(asset);
    FWDebugUtil::LogError("CheckRawAssetText failed : convert {0} to RawAsset", asset->GetType().Name());
    return nullptr;
}

std::shared_ptr<Asset> MainAssetOf(AssetBundle& bundle) {
    const std::vector<std::shared_ptr<Asset>> assets = bundle.LoadAllAssets();
    return assets.empty() ? nullptr : assets.front();
}

}  // namespace

AssetIndex* AssetIndex::IfBuilt() {
    return gIndex ? &*gIndex : nullptr;
}

AssetIndex& AssetIndex::Get() {
    if (!gIndex) throw std::logic_error("the asset index has not been built");
    return *gIndex;
}

void AssetIndex::Build() {
    // At shutdown the value cache is emptied before the index is destroyed, and `~AssetIndex` then
    // closes the packages.
    Engine::ShuttingDown().Subscribe([] {
        PkgBundleMgr::ClearCacheValue();
        gIndex.reset();
    });
    IndexBuilder(gIndex.emplace()).Load();
}

AssetIndex::~AssetIndex() {
    // `PackageInfo` does not close its handle itself, so a package skipped here would stay open.
    for (const PackageInfo& package : mPackageInfos) PkgFunctions::closePkg(package.handle);
}

Welm3AssetInfo* AssetIndex::Find(std::string_view name) {
    const auto found = mPkgAssetInfosDic.find(name);
    return found == mPkgAssetInfosDic.end() ? nullptr : &found->second;
}

// An entry added after the build is found by name but not by `WithPrefix`, whose sorted list is
// filled just once, by `IndexBuilder`.
Welm3AssetInfo& AssetIndex::FindOrAdd(std::string_view name) {
    if (Welm3AssetInfo* entry = Find(name)) return *entry;
    Welm3AssetInfo& entry = mPkgAssetInfosDic[std::string(name)];
    entry.name = name;
    return entry;
}

// Both searches are binary and need the list sorted without regard to case, which puts the names
// that share a prefix side by side. With `a/x`, `ui/a`, `ui/b`, `v` and the prefix `UI/`, the
// first search stops at 1 and the second at 3, giving the two `ui/` entries.
std::span<const Welm3AssetInfo* const> AssetIndex::WithPrefix(std::string_view prefix) const {
    const auto first = std::ranges::partition_point(
        mResAssetInfos, [&](const Welm3AssetInfo* entry) { return CompareIgnoreCase(entry->name, prefix) < 0; });
    const auto last = std::partition_point(first, mResAssetInfos.end(), [&](const Welm3AssetInfo* entry) {
        return StartsWithIgnoreCase(entry->name, prefix);
    });
    return {first, last};
}

// The load is counted even if it fails. `type` has no effect on a package entry, where the file
// type decides what is made.
std::shared_ptr<Asset> AssetIndex::LoadSync(const Welm3AssetInfo& entry, const Type& type) const {
    ++PkgBundleMgr::mLoadCount;
    switch (entry.mSourceType) {
        case SourceType::Package: return LoadPackage(entry);
        case SourceType::Resources: return CheckRawAssetText(BuiltinResources::Load(entry.name), type);
        case SourceType::AssetBundle: {
            ABStackWrap::foo = "AssetBundle.LoadAsset";
            const AssetBundleInfo& source = BundleOf(entry);
            const std::shared_ptr<Asset> asset = source.bundle->LoadAsset(source.mAssetNames[entry.mFileData]);
            if (!asset) FWDebugUtil::LogError("LoadSync error : AssetBundle.LoadAsset failed, {0}", entry.name);
            return CheckRawAssetText(asset, type);
        }
    }
    FWDebugUtil::LogError("LoadSync : bad source type {0}", entry.mSourceType);
    return nullptr;
}

std::shared_ptr<Asset> AssetIndex::LoadPackage(const Welm3AssetInfo& entry) const {
    switch (entry.mFileType) {
        case Welm3FileType::Texture2D: {
            ABStackWrap::foo = "LoadPackage.Texture2D";
            return PkgBundleMgr::LoadTexture(entry.name, PackageOf(entry).Read(entry.mFileData).bytes());
        }
        case Welm3FileType::Raw: {
            ABStackWrap::foo = "LoadPackage.Raw";
            RawData file = PackageOf(entry).Read(entry.mFileData);
            return file.valid() ? std::make_shared<RawAsset>(entry.name, std::move(file)) : nullptr;
        }
        case Welm3FileType::AssetBundle: {
            ABStackWrap::foo = "LoadPackage.AssetBundle";
            return LoadPackagedBundle(entry);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetIndex::LoadPackagedBundle(const Welm3AssetInfo& entry) const {
    const PackageInfo& package = PackageOf(entry);
    const auto place = [&] {
        return Format("name={0}, welm3 uri={1}, welm3 offset={2}, file data={3}", entry.name, package.fileUri,
                      package.offset, entry.mFileData);
    };

    const std::optional<std::int64_t> offset = package.Locate(entry.mFileData);
    if (!offset) {
        FWDebugUtil::LogError("PkgBundleMgr error : LoadPackage, getRawFileInfo failed, {0}", place());
        return nullptr;
    }

    if (const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(package.fileUri, *offset)) {
        // `insert` tells whether the name was new. If a request in flight has already marked it,
        // the mark is left for that request to erase.
        const bool opensAlone = PkgBundleMgr::mAssetBundlesLoaded.insert(entry.name).second;
        std::shared_ptr<Asset> asset = MainAssetOf(*bundle);
        // With `false` the loaded asset outlives its bundle; with `true` the asset about to be
        // returned would be destroyed.
        bundle->Unload(false);
        if (opensAlone) PkgBundleMgr::mAssetBundlesLoaded.erase(entry.name);
        return asset;
    }

    // A request in flight may have the bundle open. It stays that request's to close.
    const RequestPtr request = PkgBundleWorker::FindRequest(entry);
    const auto* bundleRequest = dynamic_cast<const BundleRequest*>(request.get());
    // `OpenedBundle` completes an opening that is still under way, so this call can wait for it.
    const std::shared_ptr<AssetBundle> borrowed = bundleRequest ? bundleRequest->OpenedBundle() : nullptr;
    if (!borrowed) {
        FWDebugUtil::LogError("PkgBundleMgr error : LoadPackage, AssetBundle.LoadFromFile failed, {0}, found req={1}",
                              place(), request != nullptr);
        return nullptr;
    }
    FWDebugUtil::LogError("LoadPackage, Use async request result, {0}", entry.name);
    return MainAssetOf(*borrowed);
}

}  // namespace kw
