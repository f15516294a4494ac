/*
 * Carries asynchronous loads from posting to completion in a routine that wakes once per frame.
 * Package reads come back from the threads through CollectReads and are committed by DoUpdateMain.
 * Bundle requests are stepped until loaded, then committed at once or parked while the assets they
 * refer to load. Until it ends, a request stays in activeRequests, where a second load of the same
 * entry can find it. The static functions work on the one instance, so Init must come before any
 * posting.
 */
#include "resources/loading/PkgBundleWorker.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Error.h"
#include "engine/package/BackgroundRead.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/BundleRequest.h"
#include "resources/loading/DataRequest.h"
#include "resources/loading/LoadTimers.h"
#include "resources/loading/WorkerThreads.h"
#include "resources/references/MaterialRef.h"
#include "resources/references/PrefabRef.h"

namespace kw {
namespace {

// How much of each kind of work one frame may do.
constexpr int kWhileStarting = 100;
constexpr int kReadsPerFrame = 2;
constexpr int kStepsPerFrame = 10;

int Budget(int onceStarted) {
    return PkgBundleMgr::IsAnyLoading() ? kWhileStarting : onceStarted;
}

int WaitsPerFrame(size_t backlog) {
    return backlog <= 20 ? 2 : 5;
}

// A backlog of 19 gives BelowNormal, 20 gives Normal and 30 gives High.
LoadingPriority PriorityFor(size_t backlog) {
    if (PkgBundleMgr::IsAnyLoading() || backlog >= 30) return LoadingPriority::High;
    return backlog >= 20 ? LoadingPriority::Normal : LoadingPriority::BelowNormal;
}

std::vector<std::string> ReferencedNames(Welm3AssetInfo& entry, const Asset& loaded) {
    // Must come first: it replaces a load type of None, and the tests below read the result. It
    // does not pick PrefabRef, so a template's references count only if the entry already has that
    // type.
    entry.VerifyLoadType(loaded);
    const auto* material = dynamic_cast<const MaterialRef*>(&loaded);
    if (material && entry.mLoadType == LoadType::MaterialRef) return material->ReferencedNames(entry.name);
    const PrefabRef* references = PrefabRef::Of(loaded);
    if (references && entry.mLoadType == LoadType::PrefabRef) return references->ReferencedNames();
    return {};
}

}  // namespace

KW_DEFINE_TYPE(PkgBundleWorker) {}

PkgBundleWorker::PkgBundleWorker() = default;
PkgBundleWorker::~PkgBundleWorker() = default;

void PkgBundleWorker::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("PkgBundleWorker").AddComponent<PkgBundleWorker>();
}

void PkgBundleWorker::OnCreate() {
    mThreads = std::make_unique<WorkerThreads>();
    // Headless runs collect at the end of the frame instead of in the routine, which skips its own
    // call.
    if (Engine::Options().headless) Engine::FrameEnded().Subscribe(this, [this] { CollectReads(); });
    StartRoutine(WorkUpdateProc());
}

void PkgBundleWorker::OnDestroy() {
    AbandonLoads();
}

void PkgBundleWorker::EnableWork2(bool enabled) {
    mInstance->mThreads->EnableSecond(enabled);
}

// Bundle requests are not stepped here. In a headless run CollectReads also waits for the reads
// beyond `c`.
void PkgBundleWorker::Flush(int c) {
    while (c > 0 && mInstance->mThreads->WorkOnce()) --c;
    mInstance->CollectReads();
    mInstance->DoUpdateMain();
}

void PkgBundleWorker::Reset() {
    if (!mInstance) return;
    mInstance->AbandonLoads();
    // New threads start with the second one disabled, so an earlier EnableWork2(true) has to be
    // repeated.
    mInstance->mThreads = std::make_unique<WorkerThreads>();
}

RequestPtr PkgBundleWorker::FindRequest(const Welm3AssetInfo& assetInfo) {
    if (!mInstance) return nullptr;
    const auto found = mInstance->activeRequests.find(&assetInfo);
    return found == mInstance->activeRequests.end() ? nullptr : found->second;
}

size_t PkgBundleWorker::ActiveRequestCount() {
    return mInstance ? mInstance->activeRequests.size() : 0;
}

bool PkgBundleWorker::IsUnloading() {
    return mInstance && mInstance->mIsUnloading;
}

void PkgBundleWorker::PostDataRequest(std::shared_ptr<DataRequest> req) {
    // Keyed by the entry's address. An existing request for the entry is not replaced, so an entry
    // should have one in flight at a time.
    mInstance->activeRequests.emplace(&req->mAssetInfo, req);
    mInstance->mThreads->Post(std::move(req));
}

void PkgBundleWorker::PostBundleRequest(std::shared_ptr<BundleRequest> req) {
    mInstance->activeRequests.emplace(&req->mAssetInfo, req);
    mInstance->bundleRequests.push_back(std::move(req));
}

void PkgBundleWorker::Boost(const std::shared_ptr<BundleRequest>& req) {
    // One that is loaded is waiting for other assets, and has its one wait.
    if (req->IsLoaded()) return;
    try {
        req->LoadSync("LoadAsyncBoost: LoadSync");
        mInstance->PostProcessBundleRequest(req);
    } catch (const std::exception& error) {
        mInstance->Fail(req, error);
    }
}

Routine PkgBundleWorker::WorkUpdateProc() {
    for (;;) {
        co_yield kNextFrame;
        if (!Engine::Options().headless) CollectReads();
        // Reads are committed before the waits are checked, so a wait whose last reference is a
        // read can end in the same frame.
        DoUpdateMain();
        DoUpdateRequests();
    }
}

void PkgBundleWorker::CollectReads() {
    if (Engine::Options().headless) mThreads->Drain();
    for (std::shared_ptr<DataRequest>& req : mThreads->TakeFinished()) mainRequests.push_back(std::move(req));
}

void PkgBundleWorker::DoUpdateMain() {
    for (int budget = Budget(kReadsPerFrame); budget > 0 && !mainRequests.empty(); --budget) {
        // Taken off the queue before the commit, which may load other assets, and held here
        // because Complete drops the reference in activeRequests.
        const std::shared_ptr<DataRequest> req = std::move(mainRequests.front());
        mainRequests.pop_front();

        const Welm3ReqFoo timing(req->mAssetInfo.name, "OnMain");
        try {
            Complete(*req, req->mAssetInfo.Commit(req->OnMain()));
        } catch (const std::exception& error) {
            FWDebugUtil::Exception(error);
            Complete(*req, nullptr);
        }
    }
}

void PkgBundleWorker::DoUpdateRequests() {
    if (UpdateUnload()) return;
    UpdateBundleRequest();
    UpdateAssetRefRequest();
    PkgBundleMgr::UpdateValueCache();
}

// True while the unload runs. It spans the end of a frame, at which destroyed objects let go of their assets.
bool PkgBundleWorker::UpdateUnload() {
    // Takes two passes. The first, once no request is active, clears the value cache and raises
    // the flag; the next frame's pass unloads, lowers both flags and returns false, so requests
    // move again in that same frame.
    if (mIsUnloading) {
        AssetStore::UnloadUnused();
        mIsUnloading = PkgBundleMgr::mPostUnloadUnusedAssets = false;
        FWDebugUtil::Log("UnloadUnusedAssets, done");
    } else if (PkgBundleMgr::mPostUnloadUnusedAssets && activeRequests.empty()) {
        PkgBundleMgr::ClearCacheValue();
        mIsUnloading = true;
        FWDebugUtil::Log("UnloadUnusedAssets, wait");
    }
    return mIsUnloading;
}

// By position, as a step can add requests to the list and takes its own off.
void PkgBundleWorker::UpdateBundleRequest() {
    size_t position = 0;
    size_t length = bundleRequests.size();
    for (int budget = Budget(kStepsPerFrame); budget > 0 && position < length; --budget) {
        const std::shared_ptr<BundleRequest> req = bundleRequests[position];
        try {
            // A step that returns true keeps the same request for the next turn, at the cost of
            // one unit of budget.
            if (req->Step()) continue;
            if (!req->IsLoaded()) {
                SetBackgroundLoadingPriority(PriorityFor(bundleRequests.size()));
                ++position;
                continue;
            }
            ++PkgBundleMgr::mLoadCount;
            // Measured before the request is removed, so what its references append is not counted
            // yet. With A, B, C listed and A loaded, the length becomes 2; if A appends D, the
            // list is B, C, D and D lies outside until a later completion measures again. The
            // position stays, as B has moved into A's place.
            length = bundleRequests.size() - 1;
            PostProcessBundleRequest(req);
        } catch (const std::exception& error) {
            Fail(req, error);
            length = bundleRequests.size();
        }
    }
}

void PkgBundleWorker::PostProcessBundleRequest(const std::shared_ptr<BundleRequest>& req) {
    std::erase(bundleRequests, req);
    if (!AddAssetRefRequest(req)) Complete(*req, req->mAssetInfo.Commit(req->TakeLoadedAsset()));
}

bool PkgBundleWorker::AddAssetRefRequest(const std::shared_ptr<BundleRequest>& req) {
    // Without an asset there is nothing to wait for; the caller goes on to commit null, which
    // marks the entry as failed.
    if (!req->LoadedAsset()) return false;

    std::vector<RequestPtr> awaited;
    for (const std::string& name : ReferencedNames(req->mAssetInfo, *req->LoadedAsset())) {
        RequestPtr reference = PkgBundleMgr::LoadAsync(name);
        // A cycle of references would wait for ever. It is reported when the asset is committed.
        if (!WaitsFor(*reference, *req)) awaited.push_back(std::move(reference));
    }
    if (awaited.empty()) return false;
    mAssetRefRequests.push_back({req, std::move(awaited)});
    return true;
}

// Follows the parked waits depth first. Say A is parked until B is done, and B turns out to refer
// to A: the search finds A's record, reaches B and returns true, so B does not wait for A and can
// be committed. Leaving such waits out keeps the records free of cycles, which also lets this
// recursion end.
bool PkgBundleWorker::WaitsFor(const Request& waiter, const Request& awaited) const {
    if (&waiter == &awaited) return true;
    const auto wait =
        std::ranges::find_if(mAssetRefRequests, [&](const auto& w) { return w.mSource.get() == &waiter; });
    return wait != mAssetRefRequests.end() &&
           std::ranges::any_of(wait->mRequests, [&](const RequestPtr& next) { return WaitsFor(*next, awaited); });
}

void PkgBundleWorker::UpdateAssetRefRequest() {
    int finished = 0;
    for (size_t position = 0; position < mAssetRefRequests.size();) {
        if (!std::ranges::all_of(mAssetRefRequests[position].mRequests, &Request::IsDone)) {
            ++position;
            continue;
        }

        // The record holds the referenced assets until the commit has bound them.
        const PrefabRefRequest wait = std::move(mAssetRefRequests[position]);
        // Removed before the commit, which may load assets and so change the list. The next record
        // moves into this position, so it is not advanced.
        mAssetRefRequests.erase(mAssetRefRequests.begin() + static_cast<std::ptrdiff_t>(position));
        BundleRequest& source = *wait.mSource;
        try {
            Complete(source, source.mAssetInfo.Commit(source.TakeLoadedAsset()));
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("PrefabRef error : {0}", ErrorText(error));
            Complete(source, nullptr);
        }
        // The limit is taken anew from what is left. Once starting is over, 22 ready waits end
        // like this: after the first, 21 remain and the limit is 5; after the second, 20 remain,
        // the limit drops to 2 and the pass stops.
        if (++finished >= Budget(WaitsPerFrame(mAssetRefRequests.size()))) return;
    }
}

// The caller holds the request.
void PkgBundleWorker::Complete(Request& req, std::shared_ptr<Asset> result) {
    req.Complete(std::move(result));
    activeRequests.erase(&req.mAssetInfo);
}

void PkgBundleWorker::Fail(const std::shared_ptr<BundleRequest>& req, const std::exception& error) {
    FWDebugUtil::LogError("PkgBundleMgr.UpdateRequests error : {0}", ErrorText(error));
    // Finds nothing if the request had already left the list, as when its commit threw.
    std::erase(bundleRequests, req);
    req->Abandon();
    Complete(*req, nullptr);
}

void PkgBundleWorker::AbandonLoads() {
    // The threads are joined first, so no read is still using a request below. The lists are
    // emptied before their requests are told, so a callback does not alter a container being
    // walked.
    mThreads.reset();
    mainRequests.clear();
    for (const auto& req : std::exchange(bundleRequests, {})) req->Abandon();
    mAssetRefRequests.clear();
    for (const auto& [entry, req] : std::exchange(activeRequests, {})) req->Complete(nullptr);
}

}  // namespace kw
