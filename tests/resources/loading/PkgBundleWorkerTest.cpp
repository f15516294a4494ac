/*
 * Exercises asynchronous loading frame by frame: a request joins others for its name, is advanced
 * within a budget for each frame, and ends as done, with a null result if it failed. Data read by
 * workers is completed on the frame, while bundles take several budgeted steps, which is why tests
 * step the engine and then count finished requests or open bundles. GameGlobal::IsAppStarted
 * selects the tighter budget for reads. Other tests interrupt loads with a synchronous load, an
 * unload, an exception, a reset or the end of the engine.
 */
#include "resources/loading/PkgBundleWorker.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/package/AssetBundle.h"
#include "engine/package/BackgroundRead.h"
#include "engine/render/Texture.h"
#include "foundation/CoroutineTool.h"
#include "foundation/GameGlobal.h"
#include "resources/RawAsset.h"
#include "resources/loading/AssetIndex.h"
#include "resources/loading/DataRequest.h"
#include "support/ResourcesTest.h"
#include "support/VirtualDisplay.h"

namespace kw {
namespace {

using namespace test;
using testing::IsEmpty;
using Mgr = PkgBundleMgr;

class AsyncLoadTest : public LoaderTest {
protected:
    void StartWithOneOfEachSource() {
        // The third field says how an entry is read: 1 as a bundle, 2 as a raw texture, none as
        // raw bytes. "cut texture" and "garbled bundle" carry a mark that their contents do not
        // live up to.
        const std::string package = PackageBytes({{"raw", "bytes"},
                                                  {"texture", RawTextureBytes(4, 2), 2},
                                                  {"cut texture", "1234", 2},
                                                  BundleEntry("packaged", "Template", "{}"),
                                                  {"garbled bundle", "no bundle at all", 1}});
        UseArchive({{"main.welm3", package}, {"main.bytes", BundleBytes({TemplateMember("bundled", "{}")})}},
                   {TextMember("builtin", "text")});
        StartLoader();
    }

    static std::vector<RequestPtr> RequestNumbered(int first, int count) {
        std::vector<RequestPtr> requests;
        for (int i = first; i < first + count; ++i) requests.push_back(Mgr::LoadAsync(std::to_string(i)));
        return requests;
    }

    // How many of the requests are done after each of the next frames.
    std::vector<int> Progress(const std::vector<RequestPtr>& requests, int frames) {
        std::vector<int> counts;
        while (frames-- > 0) {
            Step();
            // The counts are running totals: 0, 100, 150 means that 100 requests finished in the
            // second frame and 50 in the third.
            counts.push_back(static_cast<int>(std::ranges::count_if(requests, &Request::IsDone)));
        }
        return counts;
    }
};

TEST_F(AsyncLoadTest, EverySourceLoadsOverFramesAndLoadsOfOneNameJoin) {
    StartWithOneOfEachSource();
    const std::pair<const char*, const char*> cases[] = {{"raw", "RawAsset"},
                                                         {"texture", "Texture"},
                                                         {"packaged", "Template"},
                                                         {"bundled", "Template"},
                                                         {"builtin", "RawAsset"}};
    for (const auto& [name, type] : cases) {
        const RequestPtr request = Mgr::LoadAsync(name);
        EXPECT_FALSE(request->IsDone()) << name;
        EXPECT_EQ(Mgr::LoadAsync(name), request);
        EXPECT_TRUE(Mgr::CheckAsyncRequest(name));

        ASSERT_TRUE(Await(request)) << name;
        EXPECT_EQ(request->data()->GetType().Name(), type);
        // asset() stays null exactly for raw files, whose result is reached through Get<RawAsset>.
        EXPECT_EQ(request->asset() == nullptr, request->Get<RawAsset>() != nullptr);
        EXPECT_FALSE(Mgr::CheckAsyncRequest(name));
        // The request above still holds the result, so even a raw file is found loaded here.
        EXPECT_EQ(Mgr::LoadAsync(name)->data(), request->data()) << "done from the start";
    }
    EXPECT_THAT(Mgr::mAssetBundlesLoaded, IsEmpty());
}

TEST_F(AsyncLoadTest, WhatCannotBeLoadedCompletesEmpty) {
    StartWithOneOfEachSource();
    for (const std::string name : {"missing", "cut texture", "garbled bundle"}) {
        EXPECT_FALSE(Await(Mgr::LoadAsync(name)));
        EXPECT_EQ(mLog.TakeErrors("Commit null " + name), 1);
    }
    EXPECT_THAT(Mgr::mAssetBundlesLoaded, IsEmpty());
}

TEST_F(AsyncLoadTest, ALoadGoesOnWithoutItsRequesterAndYieldsToAnEarlierResult) {
    StartWithOneOfEachSource();
    Mgr::LoadAsync("texture");
    Mgr::LoadAsync("raw");
    const RequestPtr overtaken = Mgr::LoadAsync("packaged");
    // Two frames leave "packaged" unfinished, so the synchronous load gets there first and the
    // request must adopt its result instead of making a second instance.
    Step(2);
    const auto first = Mgr::Load("packaged");

    EXPECT_EQ(Await(overtaken), first);
    // Nobody kept this request either, but a texture stays until an unload, whereas a raw file
    // goes with its last holder.
    EXPECT_TRUE(Mgr::GetAsset<Texture>("texture"));
    EXPECT_FALSE(Mgr::GetAsset("raw")) << "nobody holds it";
}

TEST_F(AsyncLoadTest, ReadsCompleteWithinTheFramesBudget) {
    std::vector<TestEntry> files;
    for (int i = 0; i < 160; ++i) files.push_back({std::to_string(i), "bytes"});
    StartLoaderOn(files);
    PkgBundleWorker::EnableWork2(true);

    // The first frame completes nothing, then up to 100 reads a frame do. Once the app has started
    // the budget is 2, so five requests need three frames after the empty one.
    EXPECT_EQ(Progress(RequestNumbered(0, 150), 3), (std::vector{0, 100, 150}));
    GameGlobal::IsAppStarted = true;
    EXPECT_EQ(Progress(RequestNumbered(150, 5), 4), (std::vector{0, 2, 4, 5}));

    const std::vector<RequestPtr> flushed = RequestNumbered(155, 3);
    // Flush completes reads without a frame being stepped, here the first two of the three.
    PkgBundleWorker::Flush(3);
    EXPECT_TRUE(flushed[1]->IsDone());
    EXPECT_FALSE(flushed[2]->IsDone());
}

// A frame with a window does not wait for the workers: it takes whatever reads they have finished meanwhile.
class WindowedLoadTest : public AsyncLoadTest {
protected:
    // Set in the constructor because googletest runs it before SetUp.
    WindowedLoadTest() { mOptions.headless = false; }

    // Leaves the workers more than enough time to read a few files.
    static std::vector<RequestPtr> ReadNumbered(int first, int count) {
        std::vector<RequestPtr> requests = RequestNumbered(first, count);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return requests;
    }

    VirtualDisplay mDisplay;
};

TEST_F(WindowedLoadTest, ReadsThatFinishedMeanwhileCompleteWithinTheFramesBudget) {
    std::vector<TestEntry> files;
    for (int i = 0; i < 110; ++i) files.push_back({std::to_string(i), "bytes"});
    StartLoaderOn(files);
    PkgBundleWorker::EnableWork2(true);

    // Unlike the headless case there is no empty first frame, since the reads finished during the
    // sleep. 104 is just over the budget of 100, so the rest spills into a second frame.
    EXPECT_EQ(Progress(ReadNumbered(0, 104), 2), (std::vector{100, 104}));
    GameGlobal::IsAppStarted = true;
    EXPECT_EQ(Progress(ReadNumbered(104, 5), 3), (std::vector{2, 4, 5}));
}

TEST_F(WindowedLoadTest, BundlesOpenWithinTheFramesBudgetOfSteps) {
    std::vector<TestEntry> bundles;
    for (int i = 0; i < 35; ++i) bundles.push_back(BundleEntry(std::to_string(i), "Template", "{}"));
    StartLoaderOn(bundles);
    GameGlobal::IsAppStarted = true;

    const std::vector<RequestPtr> requests = ReadNumbered(0, 35);
    std::vector<std::size_t> opened;
    // The limit of 100 frames ends the loop if a request never finishes; the assertion below then
    // reports it.
    while (opened.size() < 100 && !std::ranges::all_of(requests, &Request::IsDone)) {
        Step();
        opened.push_back(Mgr::mAssetBundlesLoaded.size());
    }
    ASSERT_TRUE(std::ranges::all_of(requests, &Request::IsDone));
    for (std::size_t frame = 0; frame < opened.size(); ++frame) {
        // An upper bound rather than an exact count, because the workers' timing is not fixed: at
        // most 10 bundles may be open after the first frame, 20 after the second.
        EXPECT_LE(opened[frame], (frame + 1) * 10) << "frame " << frame;
    }
}

TEST_F(AsyncLoadTest, StepsAreBudgetedAndThePriorityFollowsTheBacklog) {
    std::vector<TestEntry> bundles;
    for (int i = 0; i < 75; ++i) bundles.push_back(BundleEntry(std::to_string(i), "Template", "{}"));
    StartLoaderOn(bundles);
    GameGlobal::IsAppStarted = true;

    int first = 0;
    for (const auto& [count, priority] :
         {std::pair{15, LoadingPriority::BelowNormal}, {25, LoadingPriority::Normal}, {35, LoadingPriority::High}}) {
        // The exchange passes the old start and moves it on, giving 0, 15 and 40. Each round needs
        // fresh names, as a loaded one would be done from the start and add nothing to the
        // backlog.
        const std::vector<RequestPtr> requests = RequestNumbered(std::exchange(first, first + count), count);
        Step();
        EXPECT_EQ(Mgr::mAssetBundlesLoaded.size(), 10u);
        EXPECT_EQ(GetBackgroundLoadingPriority(), priority);
        // Drains the backlog, so that the next round's priority and count of open bundles reflect
        // its own requests alone.
        for (const RequestPtr& request : requests) EXPECT_TRUE(Await(request));
    }
}

TEST_F(AsyncLoadTest, BoostingLoadsAtOnceAndClosesABundleInFlight) {
    StartWithOneOfEachSource();
    // Boosts the load before its first frame, after one and after two, to catch the bundle at
    // different stages.
    for (int framesIn = 0; framesIn < 3; ++framesIn) {
        {
            const RequestPtr request = Mgr::LoadAsync("packaged");
            Step(framesIn);
            ASSERT_FALSE(request->IsDone());
            EXPECT_EQ(Mgr::LoadAsyncBoost("packaged"), request);
            EXPECT_TRUE(request->Get<Template>());
            EXPECT_THAT(Mgr::mAssetBundlesLoaded, IsEmpty());
        }
        // The inner scope has dropped the request by now, so the template can go; if it stayed
        // loaded, the next round's request would be done at once and fail the assertion.
        UnloadUnusedAssets();
    }
    // Boosting does not hurry a raw file: its request still has to wait for frames.
    EXPECT_FALSE(Mgr::LoadAsyncBoost("raw")->IsDone());

    Mgr::mForceSync = true;
    EXPECT_EQ(Progress({Mgr::LoadAsync("packaged"), Mgr::LoadAsync("packaged"), Mgr::LoadAsync("bundled")}, 1)[0], 3);
    // Three requests but two forced loads, because the second request for "packaged" does not load
    // it again.
    EXPECT_EQ(Mgr::mForceSyncCount, 2);
}

TEST_F(AsyncLoadTest, AnUnloadNeverOverlapsALoad) {
    StartWithOneOfEachSource();
    const RequestPtr before = Mgr::LoadAsync("packaged");
    Mgr::UnloadUnusedAssets();
    // The call above only asks for an unload; it begins once the load in flight is done. A load
    // requested during the unload is logged and completes afterwards.
    ASSERT_TRUE(StepUntil(PkgBundleWorker::IsUnloading));
    EXPECT_TRUE(before->IsDone());

    const RequestPtr during = Mgr::LoadAsync("bundled");
    EXPECT_EQ(mLog.Count("Inner UnloadUnusedAssets LoadAsync bundled"), 1);
    EXPECT_TRUE(Await(during));
    EXPECT_FALSE(Mgr::mPostUnloadUnusedAssets);
}

TEST_F(AsyncLoadTest, WaitingForAnUnloadLogsEveryFiveSeconds) {
    // With no unload pending the wait ends at its first step.
    EXPECT_FALSE(CoroutineTool::WaitForUnloadUnusedAssets().Step());

    // Without the worker nothing performs the unload.
    Mgr::UnloadUnusedAssets();
    App().StartRoutine(CoroutineTool::WaitForUnloadUnusedAssets());
    StepSeconds(12);
    PkgBundleWorker::Init();
    // The first 12 seconds bring messages at 5 and 10. Once the worker exists the unload is
    // carried out and the wait ends, so these 12 add none.
    StepSeconds(12);
    EXPECT_EQ(mLog.Count("[CoroutineTool]Waiting for UnloadUnusedAssets"), 1);
    EXPECT_EQ(mLog.Count("long time : activeRequests.Count=0"), 2);
}

TEST_F(AsyncLoadTest, ARequestThatThrowsCompletesEmptyAndTheNextGoesOn) {
    struct Throwing : DataRequest {
        using DataRequest::DataRequest;
        std::shared_ptr<Asset> OnMain() override { throw std::runtime_error("no room"); }
    };
    StartWithOneOfEachSource();
    const PackageInfo package = Mgr::OpenPkgInAssets("main.welm3").value();
    const auto read = std::make_shared<Throwing>(Mgr::GetAssetInfo("raw"), package, 0);
    // Both ways of advancing a request are made to fail: this one throws in OnMain, and "packaged"
    // fails in its own step because its info is altered below. A later load on each way must still
    // complete.
    PkgBundleWorker::PostDataRequest(read);
    const RequestPtr step = Mgr::LoadAsync("packaged");
    step->mAssetInfo.mFileData = 999;

    EXPECT_TRUE(Await(Mgr::LoadAsync("texture")));
    EXPECT_TRUE(Await(Mgr::LoadAsync("bundled")));
    EXPECT_TRUE(read->IsDone() && step->IsDone());
    EXPECT_EQ(PkgBundleWorker::ActiveRequestCount(), 0u);
    EXPECT_EQ(mLog.TakeErrors("no room"), 1);
    EXPECT_EQ(mLog.TakeErrors("PkgBundleMgr.UpdateRequests error : "), 1);
}

TEST_F(AsyncLoadTest, ResettingAndQuittingEndTheLoadsInFlight) {
    StartWithOneOfEachSource();
    const std::vector<RequestPtr> dropped = {Mgr::LoadAsync("raw"), Mgr::LoadAsync("packaged")};
    Step();
    PkgBundleWorker::Reset();
    // Dropped requests count as done, so nobody waits on them forever, and the name has not
    // failed: "raw" loads again below.
    EXPECT_TRUE(std::ranges::all_of(dropped, &Request::IsDone));
    EXPECT_THAT(Mgr::mAssetBundlesLoaded, IsEmpty());
    EXPECT_TRUE(Await(Mgr::LoadAsync("raw")));

    const std::vector<RequestPtr> cutOff = {Mgr::LoadAsync("texture"), Mgr::LoadAsync("packaged")};
    Step();
    // Destroys the engine with loads in flight. The vector keeps the requests alive beyond it, so
    // their state can still be checked.
    mEngine.reset();
    EXPECT_TRUE(std::ranges::all_of(cutOff, &Request::IsDone));
}

TEST_F(ResourcesTest, EveryShippedAssetLoads) {
    PkgBundleWorker::EnableWork2(true);
    std::vector<RequestPtr> requests;
    // Here the empty prefix selects the whole index, unlike GetFiles, which returns nothing for an
    // empty folder.
    for (const Welm3AssetInfo* entry : AssetIndex::Get().WithPrefix(""))
        requests.push_back(Mgr::LoadAsync(entry->name));

    // With an empty index the loop below would check nothing and the test would pass.
    EXPECT_FALSE(requests.empty());
    for (const RequestPtr& request : requests) EXPECT_TRUE(Await(request)) << request->mAssetInfo.name;
}

}  // namespace
}  // namespace kw
