#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "resources/RawData.h"
#include "resources/Request.h"
#include "resources/loading/PackageInfo.h"
#include "resources/loading/Welm3AssetInfo.h"

namespace kw {

class Texture;

// What a user derived from an asset and wants to find again.
struct ObjectValueCache {
    std::shared_ptr<Asset> asset;
    std::string name;  // the asset's, when the entry was made
    std::any data;
    int frame = 0;  // of the last use
};

// The asset loader. An asset's name is its path without the extension, in any letter case. The first of these sources
// that has a name wins: bundles in "update/", bundles in the app archive, packages in "update/", packages in the app
// archive, built-in resources. Failures are logged and give nothing. Main thread only.
class PkgBundleMgr {
public:
    static constexpr std::string_view mUpdateGameBundleName = "game_update.bytes";
    static constexpr std::string_view mUpdateGCloudBundleName = "gcloud_update.bytes";

    // Moves whenever a load starts or ends: compare it between frames to tell whether loading is going on.
    static inline unsigned mLoadCount = 0;

    // The scene loader's boost: while set, bundles and built-in resources load at once when their turn comes, and
    // every asynchronous load that starts is counted.
    static inline bool mForceSync = false;
    static inline int mForceSyncCount = 0;

    // An unload of unused assets is posted and has not finished.
    static inline bool mPostUnloadUnusedAssets = false;

    // The package entries whose bundle is open at this moment.
    static inline std::unordered_set<std::string> mAssetBundlesLoaded;

    // The index.

    // Builds it, once. Until then only built-in texts can be read.
    static void Init();

    // Also true for a name that a load has merely asked for, whatever came of it.
    static bool Exists(std::string_view file);

    // An unknown name is entered as a built-in resource. The entry stays where it is. Throws before `Init`.
    static Welm3AssetInfo& GetAssetInfo(std::string_view file);

    // The full names of all that bundles and packages hold under a folder and its sub-folders, sorted.
    static std::vector<std::string> GetFiles(std::string_view dir);

    // What is loaded already; these never load.
    static std::shared_ptr<Asset> GetAsset(std::string_view name);
    template <class T>
    static std::shared_ptr<T> GetAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(GetAsset(name));
    }

    // Synchronous loads. A name whose load has failed once gives null from then on, silently.

    // Asking for a RawAsset gives the bytes of a text asset.
    static std::shared_ptr<Asset> Load(std::string_view name, const Type& type = Asset::StaticType());
    // Null, without a log, for an asset of another type. An object template is a `Template`.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(Load(name, T::StaticType()));
    }
    static std::shared_ptr<Texture> ABLoadTexture(std::string_view file);

    // A cached asset survives the unload pass.
    static bool MarkCache(std::string_view name, bool cached);
    static std::shared_ptr<Asset> Cache(std::string_view name);

    // These read raw package files and built-in texts, never the assets of bundles, and log nothing when there is none.
    static std::optional<std::string> LoadText(std::string_view file);
    static std::optional<std::string> LoadBytes(std::string_view file);
    static RawData LoadRaw(std::string_view file);

    // The same, unless "res/" holds the file with the extension `e` (given with its dot).
    static std::optional<std::string> ABLoadText(std::string_view file, std::string_view e);
    static std::optional<std::string> ABLoadBytes(std::string_view file, std::string_view e);
    static RawData ABLoadRaw(std::string_view file, std::string_view e);

    // The non-empty lines of a UTF-8 text.
    static std::vector<std::string> ABLoadLines(std::string_view bytes);

    // Asynchronous loads, which need `PkgBundleWorker::Init`. The request for a missing asset completes empty.

    static RequestPtr LoadAsync(std::string_view file);
    // Done on return, except for raw package files and for assets that wait for others.
    static RequestPtr LoadAsyncBoost(std::string_view file);
    static bool CheckAsyncRequest(std::string_view uri);

    // True until the app has started; loading may take more of a frame meanwhile.
    static bool IsAnyLoading();

    // Posts an unload of the assets that nothing holds. It runs once no load is in flight.
    static void UnloadUnusedAssets() { mPostUnloadUnusedAssets = true; }
    static void ValidateAssetInfos();

    // Caches for code that runs every frame.

    // The entry lasts until the next unload, or until it has not been asked for in 5000 frames.
    static ObjectValueCache& GetValueCache(const std::shared_ptr<Asset>& asset);
    static void ClearCacheValue();
    static void UpdateValueCache();

    // One pair always gives the same string, which lasts as long as the process.
    static const std::string& CacheConcat(std::string_view prefix, std::string_view file);

    // Packages, also for those who keep an index of their own.

    static std::optional<PackageInfo> OpenPkg(const std::string& file);
    static std::optional<PackageInfo> OpenPkgInAssets(const std::string& pkgFileName);

    // Enters the files of package number `i` whose names the index does not hold yet.
    static void LoadPkg(AssetInfoMap& assetInfos, const PackageInfo& packageInfo, int i);

    // Builds a texture from the bytes of a raw texture file.
    static std::shared_ptr<Texture> LoadTexture(std::string_view file, std::string_view bytes);

    // Four bytes a pixel; 0 for none.
    static std::int64_t GetTextureWeightCount(const Texture* texture);
};

}  // namespace kw
