#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

class Asset;
class AssetBundle;

// The requests below read on a thread of their own and finish on the main thread, inside `IsDone`. One with nothing to
// read is done at once. Any other is not done in the frame that made it; in headless mode it is done in the next one.
// Asking for the result completes a request on the spot. Dropping a request abandons it.

class AssetBundleCreateRequest {
public:
    virtual ~AssetBundleCreateRequest() = default;
    virtual bool IsDone() = 0;
    // Null when the bundle did not open.
    virtual std::shared_ptr<AssetBundle> GetBundle() = 0;
};

class AssetLoadRequest {
public:
    virtual ~AssetLoadRequest() = default;
    virtual bool IsDone() = 0;
    // What the synchronous form of the load gives.
    virtual const std::vector<std::shared_ptr<Asset>>& GetAllAssets() = 0;
    // The first of them, or null.
    std::shared_ptr<Asset> GetAsset();
};

// A file of named assets, which are made live when first asked for and found again while they live. Main thread only.
// Nothing throws: a bundle that does not open logs why as a warning, an asset that does not load as an error.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    using Resolver = std::function<std::shared_ptr<Asset>(const std::string& assetName)>;

    // `path` is a file, or ARCHIVE + "!assets/" + NAME for a member of an app archive. A bundle that is a file of its
    // own (offset 0) opens only when its signature verifies against the key of the mounted `AppArchive`; one at an
    // offset is vouched for by the package around it. Null on failure.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::int64_t offset = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path,
                                                                       std::int64_t offset = 0);

    // An asset that names another finds it in its own bundle, else through this hook, else among the built-in
    // resources. The hook is called from inside loads and may load in turn; a cycle of names fails the load.
    static void SetResolver(Resolver resolver);

    virtual ~AssetBundle() = default;

    // Full names such as "Assets/Data/Game/BombItem.prefab", the main asset first. Empty once unloaded.
    virtual std::vector<std::string> GetAllAssetNames() const = 0;

    // `name` is, in any letter case, a full name, an asset name ("Game/BombItem") or a file name with or without its
    // extension. Null, without a log, when the bundle has no such asset.
    virtual std::shared_ptr<Asset> LoadAsset(std::string_view name) = 0;
    virtual std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view name) = 0;

    // In the order of the names, less those that fail. Empty when the main asset fails, so that no other is taken for
    // it.
    virtual std::vector<std::shared_ptr<Asset>> LoadAllAssets() = 0;
    virtual std::shared_ptr<AssetLoadRequest> LoadAllAssetsAsync() = 0;

    // Closes the file; loads that are pending or made later give nothing. The assets loaded so far stay alive unless
    // `destroyLoadedAssets` is set.
    virtual void Unload(bool destroyLoadedAssets) = 0;
};

}  // namespace kw
