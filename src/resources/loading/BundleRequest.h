#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "resources/Request.h"

namespace kw {

class AssetBundle;
class AssetBundleCreateRequest;
class AssetLoadRequest;

// A load that the engine does: of a built-in resource, of an asset of an open bundle, or of a bundle in a package.
class BundleRequest : public Request {
public:
    // Each `Wait` is the first state for one kind of source; `None` is the end.
    enum class State : std::uint8_t {
        None,
        ResourcesWait,
        ResourcesLoad,
        BundleWait,
        BundleCreate,
        BundleLoad,
        AssetFileWait,
        AssetFileLoad,
    };

    BundleRequest(Welm3AssetInfo& assetInfo, State state) : Request(assetInfo), mIsState(state) {}

    // The asset has been read, or found missing. The request is not done before that is committed.
    bool IsLoaded() const { return mIsState == State::None; }
    const std::shared_ptr<Asset>& LoadedAsset() const { return mAssetObj; }
    std::shared_ptr<Asset> TakeLoadedAsset() { return std::move(mAssetObj); }

    // True when the step started an operation that is done already, so that another step would get further.
    bool Step();

    // Loads the asset on the spot, however far the steps have come.
    void LoadSync(std::string_view label);

    // Ends the steps with nothing. What an open bundle has loaded is destroyed with it.
    void Abandon();

    // Completes the opening of the bundle, if that was started.
    std::shared_ptr<AssetBundle> OpenedBundle() const;

private:
    bool Start();
    bool StartOpening();
    bool LoadOpenedBundle();
    bool Await(std::shared_ptr<AssetLoadRequest> load, State state);
    void Finish(std::shared_ptr<Asset> asset);
    void CloseBundle(bool destroyLoadedAssets);

    State mIsState;
    std::shared_ptr<AssetBundleCreateRequest> mBundleReq;
    std::shared_ptr<AssetLoadRequest> mAssetReq;
    std::shared_ptr<Asset> mAssetObj;
};

}  // namespace kw
