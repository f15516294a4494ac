#pragma once

#include <memory>
#include <utility>

namespace kw {

class Asset;
class Welm3AssetInfo;

// An asynchronous load by name: poll it, or `co_yield` it from a routine. All who ask for a name while it loads share
// one request. It holds its result, so let go of it once that is taken; letting go earlier does not stop the load.
class Request {
public:
    explicit Request(Welm3AssetInfo& assetInfo) : mAssetInfo(assetInfo) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    virtual ~Request() = default;

    bool IsDone() const { return mIsDone; }

    // Null until done, and after a failed load. Files and text assets arrive as a RawAsset, which only `data` gives.
    const std::shared_ptr<Asset>& data() const { return mResult; }
    std::shared_ptr<Asset> asset() const;

    // Null when the result is not a T.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(mResult);
    }

    // For the loader.
    void Complete(std::shared_ptr<Asset> result) {
        mResult = std::move(result);
        mIsDone = true;
    }

    Welm3AssetInfo& mAssetInfo;

private:
    std::shared_ptr<Asset> mResult;
    bool mIsDone = false;
};

using RequestPtr = std::shared_ptr<Request>;

}  // namespace kw
