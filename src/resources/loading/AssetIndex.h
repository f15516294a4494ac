#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/loading/PackageInfo.h"
#include "resources/loading/Welm3AssetInfo.h"

namespace kw {

class AssetBundle;
class Type;

// A bundle that stays open for the whole run.
struct AssetBundleInfo {
    std::string name;
    std::string fileUri;
    std::shared_ptr<AssetBundle> bundle;
    std::vector<std::string> mAssetNames;
};

// Every asset name, with the open bundles and packages that hold the assets. It exists from `PkgBundleMgr::Init` until
// the engine shuts down.
class AssetIndex {
public:
    static AssetIndex* IfBuilt();
    // Throws when there is none.
    static AssetIndex& Get();

    // Opens the sources and enters their names. Those that do not open are logged and left out.
    static void Build();

    AssetIndex() = default;
    AssetIndex(const AssetIndex&) = delete;
    AssetIndex& operator=(const AssetIndex&) = delete;
    ~AssetIndex();

    Welm3AssetInfo* Find(std::string_view name);
    // An unknown name is entered as a built-in resource.
    Welm3AssetInfo& FindOrAdd(std::string_view name);

    AssetInfoMap& Entries() { return mPkgAssetInfosDic; }
    // The entries of bundles and packages whose names start so, in order.
    std::span<const Welm3AssetInfo* const> WithPrefix(std::string_view prefix) const;

    const PackageInfo& PackageOf(const Welm3AssetInfo& entry) const { return mPackageInfos[entry.mSourceData]; }
    const AssetBundleInfo& BundleOf(const Welm3AssetInfo& entry) const { return mAssetBundleInfos[entry.mSourceData]; }

    // Reads an entry's asset from its source, whether or not it is loaded already. The caller commits it.
    std::shared_ptr<Asset> LoadSync(const Welm3AssetInfo& entry, const Type& type) const;

private:
    friend class IndexBuilder;

    std::shared_ptr<Asset> LoadPackage(const Welm3AssetInfo& entry) const;
    std::shared_ptr<Asset> LoadPackagedBundle(const Welm3AssetInfo& entry) const;

    AssetInfoMap mPkgAssetInfosDic;
    std::vector<const Welm3AssetInfo*> mResAssetInfos;  // sorted by name
    std::vector<AssetBundleInfo> mAssetBundleInfos;
    std::vector<PackageInfo> mPackageInfos;
};

}  // namespace kw
