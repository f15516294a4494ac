#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "resources/Request.h"

namespace kw {

class BundleRequest;
class DataRequest;

// Runs the asynchronous loads. Package files are read on two threads and completed here, a few a frame; bundles and
// built-in resources are stepped here. In a headless run the threads are drained between frames, so that every load
// ends in the same frame each time.
class PkgBundleWorker : public Component {
    KW_TYPE(PkgBundleWorker, Component);

public:
    static inline Ref<PkgBundleWorker> mInstance;

    // Creates the instance, once, with its second thread idle.
    static void Init();
    static void EnableWork2(bool enabled);

    // Does up to `c` of the queued reads on this thread, then completes the frame's share of finished ones.
    static void Flush(int c);

    // Abandons every load in flight: the requests complete empty, and their names can be asked for again.
    static void Reset();

    // The request in flight for that entry, or null.
    static RequestPtr FindRequest(const Welm3AssetInfo& assetInfo);
    static size_t ActiveRequestCount();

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
    struct Loads;

    Routine WorkUpdateProc();
    void DoUpdateMain();
    void DoUpdateRequests();

    std::unique_ptr<Loads> mLoads;
};

}  // namespace kw
