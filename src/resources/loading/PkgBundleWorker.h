#pragma once

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "resources/Request.h"

namespace kw {

class BundleRequest;
class DataRequest;
class WorkerThreads;

// Runs the asynchronous loads, within a budget for each frame. Package files are read on two threads and completed
// here; bundles and built-in resources are stepped here. In a headless run the threads are drained between frames, so
// that a load ends in the same frame every time.
class PkgBundleWorker : public Component {
    KW_TYPE(PkgBundleWorker, Component);

public:
    static inline Ref<PkgBundleWorker> mInstance;

    // Creates the instance, once, with its second thread idle.
    static void Init();
    static void EnableWork2(bool enabled);

    // Does up to `c` of the queued reads on this thread, then completes a frame's share of the finished ones.
    static void Flush(int c);

    // Abandons every load in flight: the requests complete empty, and their names can be asked for again.
    static void Reset();

    // The request in flight for that entry, or null.
    static RequestPtr FindRequest(const Welm3AssetInfo& assetInfo);
    static size_t ActiveRequestCount();

    static bool IsUnloading();

    // For the loader. `Boost` loads a posted request on the spot.
    static void PostDataRequest(std::shared_ptr<DataRequest> req);
    static void PostBundleRequest(std::shared_ptr<BundleRequest> req);
    static void Boost(const std::shared_ptr<BundleRequest>& req);

    PkgBundleWorker();
    ~PkgBundleWorker() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A loaded template or material that waits for the assets it refers to.
    struct PrefabRefRequest {
        std::shared_ptr<BundleRequest> mSource;
        std::vector<RequestPtr> mRequests;
    };

    Routine WorkUpdateProc();

    void CollectReads();
    void DoUpdateMain();

    void DoUpdateRequests();
    bool UpdateUnload();
    void UpdateBundleRequest();
    void PostProcessBundleRequest(const std::shared_ptr<BundleRequest>& req);
    bool AddAssetRefRequest(const std::shared_ptr<BundleRequest>& req);
    bool WaitsFor(const Request& waiter, const Request& awaited) const;
    void UpdateAssetRefRequest();

    void Complete(Request& req, std::shared_ptr<Asset> result);
    void Fail(const std::shared_ptr<BundleRequest>& req, const std::exception& error);
    void AbandonLoads();

    std::unordered_map<const Welm3AssetInfo*, RequestPtr> activeRequests;
    std::unique_ptr<WorkerThreads> mThreads;
    std::deque<std::shared_ptr<DataRequest>> mainRequests;  // read, and waiting for their turn
    std::vector<std::shared_ptr<BundleRequest>> bundleRequests;
    std::vector<PrefabRefRequest> mAssetRefRequests;
    bool mIsUnloading = false;
};

}  // namespace kw
