/*
 * Carries out one scene change in steps spread over frames: cover the screen, end the old scene,
 * list the template paths, load them, build the roots and lift the cover. Load passes each step to
 * RunStep, which gives it a share of the overall progress and contains its failures. The steps
 * hand on their work through the name lists and mCacheDic, so their order is fixed. The current
 * scene and the preload list are static and outlast a single load.
 */
#include "app/scenes/SceneLoadInfo.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "app/scenes/LocalSave.h"
#include "app/scenes/SceneDataTool.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GCOptimize.h"
#include "foundation/GameGlobal.h"
#include "meta/scenes/CameraFade.h"
#include "resources/PkgBundleMgr.h"
#include "resources/TinyPerf.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/pools/PrefabManager.h"

namespace kw {
namespace {

constexpr float kCoverSeconds = 0.3f;
// Longer than the 0.3 seconds of the covering fade, so that the old scene is normally hidden
// before it is taken down.
constexpr float kCoveredAfterSeconds = 0.5f;
constexpr float kLiftSeconds = 1;
constexpr float kLiftDelay = 0.2f;

// The progress at the end of each step.
constexpr float kUnloaded = 0.01f;
constexpr float kConfigured = 0.03f;
constexpr float kAssetsLoaded = 0.9f;
constexpr float kBuilt = 1;

// The budget is tested only between two requests or results, so one slow call can still exceed it.
constexpr int kTickLimit = 50;  // milliseconds of a frame
constexpr std::size_t kMostRequests = 40;

}  // namespace

void SceneLoadInfo::ForgetAtShutdown() {
    static bool isSubscribed = false;
    if (std::exchange(isSubscribed, true)) return;
    Engine::ShuttingDown().Subscribe([] {
        mScene0.reset();
        mPreLoadAssetsList.clear();
    });
}

void SceneLoadInfo::Preload(std::string file) {
    // A run may ask for assets before its first scene is loaded, or load none at all.
    ForgetAtShutdown();
    // A name that already waits is not added twice.
    if (std::ranges::count(mPreLoadAssetsList, file) == 0) mPreLoadAssetsList.push_back(std::move(file));
}

void SceneLoadInfo::EndScene() {
    // The static is emptied before the scene ends, so code that runs during the ending finds
    // HasScene() false, and a nested call does nothing.
    if (auto scene = std::exchange(mScene0, std::nullopt)) scene->EndScene();
}

Routine SceneLoadInfo::Load(bool blackScreen) {
    // Shared with the fade's callback, which may still fire after this routine has been stopped
    // and its locals are gone.
    const auto isBlack = std::make_shared<bool>(false);
    if (blackScreen) {
        CameraFade::StartAlphaFade(0, 1, kCoverSeconds, 0, [isBlack] { *isBlack = true; });
        mIsScreenCovered = true;
        co_yield Seconds(kCoveredAfterSeconds);
    }
    co_yield kEndOfFrame;
    co_yield RunStep(CoroutineTool::WaitForUnloadUnusedAssets(), 0);

    // Noted now, because mScene0 is filled again before the asset step, which must know whether an
    // old scene left anything to clear.
    mHasPreScene = HasScene();
    if (mHasPreScene) co_yield RunStep(Unload(), kUnloaded);
    mScene0.emplace();
    ForgetAtShutdown();
    co_yield RunStep(LoadConfigCallback(), kConfigured);
    co_yield RunStep(LoadAssetCallback(), kAssetsLoaded);
    co_yield RunStep(BuildSceneCallback(), kBuilt);

    while (blackScreen && !*isBlack) co_yield kNextFrame;
    LiftFade();
}

void SceneLoadInfo::Abandon() {
    mIsAbandoned = true;
    LiftFade();
}

float SceneLoadInfo::Progress() const {
    // Blends the bounds of the current step. In the asset step, from 0.03 to 0.9, 20 of 40 assets
    // give 0.5 and so 0.465 overall.
    return std::lerp(mPrevProgress, mNextProgress, mStepProgress);
}

// A step that fails is logged and counts as ended.
Routine SceneLoadInfo::RunStep(Routine step, float target) {
    // A step begins at the target of the one before it, even if that one failed halfway, so the
    // progress does not fall back.
    mPrevProgress = std::exchange(mNextProgress, target);
    mStepProgress = 0;
    for (;;) {
        std::optional<Suspension> next;
        // Each resumption is guarded by itself. A failure leaves `next` empty, which looks the
        // same as a step that has ended, and the load goes on with the following step.
        Guarded("SceneLoadInfo", [&] { next = step.Step(Routine::Nesting::Seamless); });
        if (!next) co_return;
        co_yield std::move(*next);
    }
}

Routine SceneLoadInfo::Unload() {
    BrulUI2DParent::CallOnEvent("SCENE_UNLOAD", {SceneDataTool::mNameId});
    EndScene();
    co_yield kEndOfFrame;
}

Routine SceneLoadInfo::LoadConfigCallback() {
    // For a scene "Town", the GUI file "hud" becomes "ScenesList/Town/gui/hud". The name goes both
    // into the root's own list and into the common list of what to load.
    const auto list = [this](const std::vector<std::string>& files, const char* folder) {
        std::vector<std::string> names;
        for (const std::string& file : files) names.push_back(SceneDataTool::ScenePath() + folder + file);
        mCachedPrefabNames.insert(mCachedPrefabNames.end(), names.begin(), names.end());
        return names;
    };
    mGuiNames = list(SceneDataTool::mInfo.GUI, "/gui/");
    mGameNodeNames = list(SceneDataTool::mInfo.GameNode, "/independent/");
    co_yield kEndOfFrame;
}

Routine SceneLoadInfo::LoadAssetCallback() {
    CacheAssets();
    if (mHasPreScene) {
        PrefabManager::Clear();
        AssetPoolManager::Clear();
        co_yield kEndOfFrame;
        PkgBundleMgr::UnloadUnusedAssets();
        co_yield CoroutineTool::WaitForUnloadUnusedAssets();
    }

    // The exchange empties the static list, so a preload serves one load only. A file that is
    // asked for after this point waits for the next one.
    for (std::string& name : std::exchange(mPreLoadAssetsList, {})) mCachedPrefabNames.push_back(std::move(name));
    co_yield LoadWithinBudget();
    {
        const TinyPerf stopwatch("GameGlobal");
        GameGlobal::OnBeginScene();
        LocalSave::OnBeginScene();
    }
    co_yield Reached(1);
}

// Keeps up to 40 requests open and takes their results strictly in the order of the names,
// yielding when the time is used up or the oldest request is unfinished. With no names the loop
// does not run, which also avoids a division by zero.
Routine SceneLoadInfo::LoadWithinBudget() {
    const std::size_t total = mCachedPrefabNames.size();
    std::queue<RequestPtr> requests;
    std::int32_t resumed = Time::TickCount();
    const auto hasTime = [&resumed] { return Time::TicksSince(resumed) <= kTickLimit; };

    for (std::size_t loaded = 0; loaded < total;) {
        while (requests.size() < kMostRequests && loaded + requests.size() < total) {
            // The queue starts at the name with index `loaded`. With 3 taken and 5 still open, the
            // next to request is index 8.
            requests.push(PkgBundleMgr::LoadAsyncBoost(mCachedPrefabNames[loaded + requests.size()]));
            // Tested after the push, so each pass has at least one request in the queue and
            // front() below is valid.
            if (!hasTime()) break;
        }

        // A null request counts as finished and is stored as a null asset, so one bad name is
        // logged and does not hold up the rest.
        if (!requests.front() || requests.front()->IsDone()) {
            const std::string& name = mCachedPrefabNames[loaded++];
            mCacheDic[name] = requests.front() ? requests.front()->asset() : nullptr;
            requests.pop();
            if (!mCacheDic[name]) {
                FWDebugUtil::LogError("SceneLoad {0} : failed load async asset {1} ", SceneDataTool::ScenePath(), name);
            }
            if (hasTime()) continue;
        }
        co_yield Reached(static_cast<float>(loaded) / static_cast<float>(total));
        // The wait itself must not count against the budget of the new frame.
        resumed = Time::TickCount();
    }
}

Routine SceneLoadInfo::BuildSceneCallback() {
    const auto createRoot = [](const char* name, const std::vector<std::string>& templates) -> Ref<SceneObject> {
        // A null root goes only with an empty list, and for that Instantiate never dereferences
        // the root.
        if (templates.empty()) return nullptr;
        // Throws if the scene has been ended between two frames; RunStep then ends the building
        // step.
        Scene1& scene = mScene0.value();
        SceneObject& root = SceneObject::Create(name);
        scene.Add(root);
        return root;
    };

    // The GameNode root is added to the scene first but filled last, after the GUI templates have
    // been instantiated.
    const Ref<SceneObject> gameNode = createRoot("GameNode", mGameNodeNames);
    co_yield Reached(0.35f);
    Instantiate(mGuiNames, createRoot("GUI", mGuiNames));
    co_yield Reached(0.52f);
    co_yield Reached(0.74f);
    Instantiate(mGameNodeNames, gameNode);
    co_yield Reached(0.95f);
    co_yield Reached(1);
}

Wait SceneLoadInfo::Reached(float stepProgress) {
    mStepProgress = stepProgress;
    return kEndOfFrame;
}

// Held from here on, what the two scenes share is not unloaded and read again.
void SceneLoadInfo::CacheAssets() {
    for (const std::string& name : mCachedPrefabNames) mCacheDic[name] = PkgBundleMgr::Load(name);
}

// An instance's script may start another load.
void SceneLoadInfo::Instantiate(const std::vector<std::string>& names, const Ref<SceneObject>& root) {
    for (const std::string& name : names) {
        const auto prefab = std::dynamic_pointer_cast<Template>(GCOptimize::X_TryGetValue(mCacheDic, name));
        // Tested for each name, as the instance made just before may have led to Abandon. A name
        // whose asset failed to load, or is no Template, is skipped too.
        if (prefab && !mIsAbandoned) prefab->Instantiate(&*root);
    }
}

void SceneLoadInfo::LiftFade() {
    // The exchange lets the fade be lifted once, whether the load ends or is abandoned. A load
    // that never covered the screen leaves the fade alone.
    if (std::exchange(mIsScreenCovered, false)) CameraFade::StartAlphaFade(1, 0, kLiftSeconds, kLiftDelay);
}

}  // namespace kw
