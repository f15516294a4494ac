/*
 * Runs at most one scene load at a time as a routine on the app object. Load stops the routine
 * under way, reads the new index and starts LoadSafeWrap, which lets a SceneLoadInfo do the staged
 * work, then frees what is unused, tells the scripts and ends with a short spell of forced
 * synchronous loading. The file-level state links the routine to the queries: progress() looks
 * through a weak pointer, and GetIsLoading() reads a flag.
 */
#include "app/scenes/SceneLoad.h"

#include <utility>

#include "app/GameApp.h"
#include "app/scenes/SceneDataTool.h"
#include "app/scenes/SceneLoadInfo.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/package/BackgroundRead.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/CoroutineTool.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgBundleWorker.h"
#include "script/LuaToAddonMgr.h"

namespace kw::SceneLoad {
namespace {

RoutineHandle gCoroutine;
std::weak_ptr<SceneLoadInfo> gLoadInfo;  // its routine owns it
float gLastProgress = 0;
bool gIsLoadScene = false;

// Tells a routine that a script's handler has stopped it: it would otherwise run on to its next wait.
int gLoadsStopped = 0;

// The new scene's first loads complete at once, for as long as they keep coming thick and fast.
Routine ForceSyncTail() {
    constexpr int kFramesPerRound = 5;
    constexpr int kFewLoads = 5;
    constexpr int kLongestMs = 5000;

    PkgBundleMgr::mForceSync = true;
    const std::int32_t start = Time::TickCount();
    do {
        // Counted afresh for each round of five frames. Six loads in a round lead to another one,
        // five end the tail, and so does a round that finishes 5000 ms or more after the start.
        PkgBundleMgr::mForceSyncCount = 0;
        for (int frame = 0; frame < kFramesPerRound; ++frame) co_yield kEndOfFrame;
    } while (PkgBundleMgr::mForceSyncCount > kFewLoads && Time::TicksSince(start) < kLongestMs);
    PkgBundleMgr::mForceSync = false;
}

// A load that the end of the engine cut short is over for the next run.
void ForgetTheLoad() {
    gCoroutine = {};
    gLoadInfo.reset();
    gLastProgress = 0;
    gIsLoadScene = false;
}

Routine LoadSafeWrap(bool blackFill) {
    const int loadsStopped = gLoadsStopped;
    gIsLoadScene = true;
    static bool isForgottenAtShutdown = false;
    if (!std::exchange(isForgottenAtShutdown, true)) Engine::ShuttingDown().Subscribe(ForgetTheLoad);
    SceneDataTool::mTickStart = Time::TickCount();
    Time::SetTargetFrameRate(Time::kUncapped);
    SetBackgroundLoadingPriority(LoadingPriority::High);
    PkgBundleWorker::EnableWork2(true);

    auto load = std::make_shared<SceneLoadInfo>();
    gLoadInfo = load;
    co_yield CoroutineTool::SafeCoroutine("SceneLoadInfo", load->Load(blackFill), Routine::Nesting::Seamless);

    PkgBundleWorker::EnableWork2(false);
    // The routine held the owning pointer, so the load's cached assets lose this holder before the
    // collection and the unload below. From here on progress() repeats the last value that was
    // read.
    load.reset();
    LuaToAddonMgr::CollectGarbage();
    PkgBundleMgr::UnloadUnusedAssets();
    co_yield CoroutineTool::WaitForUnloadUnusedAssets();

    PkgBundleMgr::ValidateAssetInfos();
    // Cleared before the event, so that a handler sees the load as over and the flag of a load
    // that it starts is not overwritten here.
    gIsLoadScene = false;
    BrulUI2DParent::CallOnEvent("SCENE_LOAD_FINISHED", {SceneDataTool::mNameId});
    // A handler of the event may have called Load, whose StopLoad raises the count, say from 3 to
    // 4. This routine must then end here, or it would switch on forced loading and reset the frame
    // rate in the middle of the new load.
    if (loadsStopped != gLoadsStopped) co_return;

    co_yield ForceSyncTail();
    Time::SetTargetFrameRate(GameApp::mSaveFPS);
}

// Undoes all that the running load has switched on.
void StopLoad() {
    if (gCoroutine.IsDone()) return;
    ++gLoadsStopped;
    // Abandoned before the routine is stopped, while the load still exists; the locked pointer
    // keeps it alive during the call. The exchange also cuts progress() off from the old load.
    if (const auto load = std::exchange(gLoadInfo, {}).lock()) load->Abandon();
    gCoroutine.Stop();
    gIsLoadScene = false;
    PkgBundleWorker::EnableWork2(false);
    Time::SetTargetFrameRate(GameApp::mSaveFPS);
}

}  // namespace

void Load(std::string_view nameId, bool blackFill) {
    gLastProgress = 0;
    // A routine stopped within ForceSyncTail never reaches the line that switches this off.
    PkgBundleMgr::mForceSync = false;
    StopLoad();

    SceneDataTool::mNameId = nameId;
    // ScenePath() is built from mNameId, so the name is set first. On failure no routine starts,
    // yet mNameId already holds the requested name.
    if (!SceneDataTool::LoadCFG(SceneDataTool::ScenePath() + "/index")) return;
    gCoroutine = CoroutineToolX::X_StartBoostCoroutine(*GameApp::mInstance, "SceneLoadWrap", LoadSafeWrap(blackFill));
}

float progress() {
    if (const auto load = gLoadInfo.lock()) gLastProgress = load->Progress();
    return gLastProgress;
}

bool GetIsLoading() {
    return gIsLoadScene;
}

bool GetIsAssetUnsafe() {
    return gIsLoadScene || PkgBundleMgr::mPostUnloadUnusedAssets;
}

void Preload(std::string file) {
    SceneLoadInfo::Preload(std::move(file));
}

std::shared_ptr<Asset> GetPreloadAsset(std::string_view file) {
    return PkgBundleMgr::Load(file);
}

bool HasScene() {
    return SceneLoadInfo::HasScene();
}

Routine UnloadRoutine() {
    SceneLoadInfo::EndScene();
    co_yield kEndOfFrame;
}

}  // namespace kw::SceneLoad
