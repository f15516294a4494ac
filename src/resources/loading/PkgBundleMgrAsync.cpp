/*
 * Starts asynchronous loads and hands out the requests that stand for them. `LoadAsync` answers
 * from the entry or from a request in flight if it can, and only then posts a new one to
 * `PkgBundleWorker`: a stepped `BundleRequest` for work of the engine, or a `DataRequest` whose
 * bytes are read on a worker thread and made into an asset on the main thread. Results known at
 * once come back as requests already completed.
 */
#include "resources/PkgBundleMgr.h"

#include <utility>

#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/RawAsset.h"
#include "resources/loading/AssetIndex.h"
#include "resources/loading/BundleRequest.h"
#include "resources/loading/DataRequest.h"
#include "resources/loading/PkgBundleWorker.h"

namespace kw {
namespace {

class RawAsset_Request final : public DataRequest {
public:
    using DataRequest::DataRequest;

    std::shared_ptr<Asset> OnMain() override {
        return mFile.valid() ? std::make_shared<RawAsset>(mAssetInfo.name, std::move(mFile)) : nullptr;
    }
};

class Texture2D_Request final : public DataRequest {
public:
    using DataRequest::DataRequest;

    std::shared_ptr<Asset> OnMain() override {
        // Moved to a local so that the bytes go when this function returns, not when the request
        // does.
        const RawData file = std::move(mFile);
        return PkgBundleMgr::LoadTexture(mAssetInfo.name, file.bytes());
    }
};

RequestPtr RequestDone(Welm3AssetInfo& entry, std::shared_ptr<Asset> result) {
    auto request = std::make_shared<Request>(entry);
    request->Complete(std::move(result));
    return request;
}

// The request keeps a reference to `package`, so the index must not drop or move it before the
// read ends.
template <class Kind>
RequestPtr PostRead(Welm3AssetInfo& entry, const PackageInfo& package) {
    auto request = std::make_shared<Kind>(entry, package, entry.mFileData);
    PkgBundleWorker::PostDataRequest(request);
    return request;
}

RequestPtr PostSteps(Welm3AssetInfo& entry, BundleRequest::State firstState) {
    auto request = std::make_shared<BundleRequest>(entry, firstState);
    PkgBundleWorker::PostBundleRequest(request);
    return request;
}

RequestPtr LoadPackageAsync(Welm3AssetInfo& entry) {
    const PackageInfo& package = AssetIndex::Get().PackageOf(entry);
    switch (entry.mFileType) {
        case Welm3FileType::Raw: return PostRead<RawAsset_Request>(entry, package);
        case Welm3FileType::Texture2D: return PostRead<Texture2D_Request>(entry, package);
        case Welm3FileType::AssetBundle:
            // A bundle without a position in the package file ends below with a null result.
            // `StartOpening` relies on this check.
            if (package.Locate(entry.mFileData)) return PostSteps(entry, BundleRequest::State::BundleWait);
    }
    return RequestDone(entry, nullptr);
}

}  // namespace

RequestPtr PkgBundleMgr::LoadAsync(std::string_view file) {
    Welm3AssetInfo& entry = GetAssetInfo(file);
    // A failed entry is not tried again but gives null at once.
    if (std::shared_ptr<Asset> asset = entry.GetValidAsset(); asset || entry.failed()) {
        return RequestDone(entry, std::move(asset));
    }
    // Callers that ask for an asset while it loads share one request, and the load is counted
    // once.
    if (RequestPtr inFlight = PkgBundleWorker::FindRequest(entry)) return inFlight;

    if (mForceSync) ++mForceSyncCount;
    if (PkgBundleWorker::IsUnloading()) FWDebugUtil::Log("Inner UnloadUnusedAssets LoadAsync {0}", entry.name);
    ++mLoadCount;
    switch (entry.mSourceType) {
        case SourceType::Resources: return PostSteps(entry, BundleRequest::State::ResourcesWait);
        case SourceType::AssetBundle: return PostSteps(entry, BundleRequest::State::AssetFileWait);
        case SourceType::Package: return LoadPackageAsync(entry);
    }
    FWDebugUtil::LogError("PkgBundleMgr.Load : bad source type {0} ", entry.mSourceType);
    return RequestDone(entry, nullptr);
}

RequestPtr PkgBundleMgr::LoadAsyncBoost(std::string_view file) {
    RequestPtr request = LoadAsync(file);
    // Only a `BundleRequest` has steps to boost, be it new or already in flight; other requests
    // are returned as they are.
    if (const auto stepped = std::dynamic_pointer_cast<BundleRequest>(request)) PkgBundleWorker::Boost(stepped);
    return request;
}

bool PkgBundleMgr::CheckAsyncRequest(std::string_view uri) {
    return Exists(uri) && PkgBundleWorker::FindRequest(GetAssetInfo(uri));
}

bool PkgBundleMgr::IsAnyLoading() {
    return !GameGlobal::IsAppStarted;
}

}  // namespace kw
