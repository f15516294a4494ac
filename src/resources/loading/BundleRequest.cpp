/*
 * Carries an engine load through its states, at most one change of state per `Step`. A waiting
 * state starts an operation, and the states after it poll that operation until it is done. A
 * packaged bundle is first opened and then loaded from, while the other two kinds of source need a
 * single operation. All paths end in `Finish`, which stores the asset and closes the bundle that
 * this request opened.
 */
#include "resources/loading/BundleRequest.h"

#include <utility>

#include "engine/package/BuiltinResources.h"
#include "resources/PkgBundleMgr.h"
#include "resources/RawAsset.h"
#include "resources/loading/AssetIndex.h"
#include "resources/loading/LoadTimers.h"

namespace kw {
namespace {

std::string LabelOf(BundleRequest::State waitState) {
    using enum BundleRequest::State;
    if (waitState == ResourcesWait) return "BundleRequest.State.ResourcesWait";
    return waitState == BundleWait ? "BundleRequest.State.BundleWait" : "BundleRequest.State.AssetWait";
}

}  // namespace

bool BundleRequest::Step() {
    switch (mIsState) {
        case State::ResourcesWait:
        case State::BundleWait:
        case State::AssetFileWait:
            // Forced sync affects only loads that have not started; an operation under way is
            // still polled to its end.
            if (!PkgBundleMgr::mForceSync) return Start();
            LoadSync("[Boost sync]" + LabelOf(mIsState));
            break;
        case State::BundleCreate: return mBundleReq->IsDone() && LoadOpenedBundle();
        case State::ResourcesLoad:
        case State::BundleLoad:
        case State::AssetFileLoad:
            if (mAssetReq->IsDone()) Finish(mAssetReq->GetAsset());
            break;
        case State::None: break;
    }
    return false;
}

bool BundleRequest::Start() {
    const std::string label = LabelOf(mIsState);
    // `label` is declared before `timing`, which keeps a view of it and reads it on destruction.
    const Welm3ReqFoo timing(mAssetInfo.name, label);
    if (mIsState == State::BundleWait) return StartOpening();
    if (mIsState == State::ResourcesWait) {
        return Await(BuiltinResources::LoadAsync(mAssetInfo.name), State::ResourcesLoad);
    }
    const AssetBundleInfo& source = AssetIndex::Get().BundleOf(mAssetInfo);
    return Await(source.bundle->LoadAssetAsync(source.mAssetNames[mAssetInfo.mFileData]), State::AssetFileLoad);
}

bool BundleRequest::StartOpening() {
    const PackageInfo& package = AssetIndex::Get().PackageOf(mAssetInfo);
    // `value()` throws if the file has no position; `LoadPackageAsync` checks that before it picks
    // `BundleWait`.
    mBundleReq = AssetBundle::LoadFromFileAsync(package.fileUri, package.Locate(mAssetInfo.mFileData).value());
    PkgBundleMgr::mAssetBundlesLoaded.insert(mAssetInfo.name);
    mIsState = State::BundleCreate;
    return mBundleReq->IsDone();
}

bool BundleRequest::LoadOpenedBundle() {
    const Welm3ReqFoo timing(mAssetInfo.name, "BundleRequest.State.BundleCreate");
    if (const std::shared_ptr<AssetBundle> bundle = OpenedBundle()) {
        return Await(bundle->LoadAllAssetsAsync(), State::BundleLoad);
    }
    Finish(nullptr);
    return false;
}

bool BundleRequest::Await(std::shared_ptr<AssetLoadRequest> load, State state) {
    mAssetReq = std::move(load);
    mIsState = state;
    return mAssetReq->IsDone();
}

void BundleRequest::LoadSync(std::string_view label) {
    const Welm3ReqFoo timing(mAssetInfo.name, label);
    // A bundle that this request has opened stays open during the load, as `LoadPackagedBundle`
    // may borrow it. `Finish` closes it afterwards.
    Finish(AssetIndex::Get().LoadSync(mAssetInfo, Asset::StaticType()));
}

void BundleRequest::Abandon() {
    // Goes first, because it drops `mBundleReq` and so leaves the `CloseBundle(false)` in `Finish`
    // nothing to do.
    CloseBundle(true);
    Finish(nullptr);
}

std::shared_ptr<AssetBundle> BundleRequest::OpenedBundle() const {
    return mBundleReq ? mBundleReq->GetBundle() : nullptr;
}

void BundleRequest::Finish(std::shared_ptr<Asset> asset) {
    mAssetObj = RawAsset::WrapText(std::move(asset));
    mAssetReq.reset();
    mIsState = State::None;
    CloseBundle(false);
}

void BundleRequest::CloseBundle(bool destroyLoadedAssets) {
    if (!mBundleReq) return;
    if (const std::shared_ptr<AssetBundle> bundle = OpenedBundle()) bundle->Unload(destroyLoadedAssets);
    mBundleReq.reset();
    // Erased also when the opening failed, since `StartOpening` sets the mark whatever the
    // outcome.
    PkgBundleMgr::mAssetBundlesLoaded.erase(mAssetInfo.name);
}

}  // namespace kw
