/*
 * Runs a routine that destroys overaged parked instances, one per frame, and adds to a counter of
 * freed objects. Other code feeds the same counter, and when it is above a threshold after a
 * sweep, unused assets are unloaded. Init must come first: until then the pool is null, and
 * configuring or clearing it does nothing.
 */
#include "resources/pools/PrefabManager.h"

#include <string>

#include "app/scenes/SceneLoad.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

constexpr std::string_view kPoolName = "ObjectsPool";

constexpr float kFirstSweepDelay = 30;
constexpr float kSweepInterval = 10;
constexpr int kSweptInstanceWeight = 2;
constexpr int kQuietPassWeight = 25;
// Quiet passes alone get there too: six of them take the counter from 0 to 150, and the seventh
// unloads and leaves 6.
constexpr int kUnloadWeight = 144;

}  // namespace

KW_DEFINE_TYPE(PrefabManager) {}

// Made once in each run of the engine, which counts its freed objects from the start.
void PrefabManager::Init() {
    if (mInstance) return;
    mFreeUObjectCounter = 0;
    mIsUObjectStatsRunable = true;
    SceneObject& object = SceneObject::Create("PrefabManager");
    mInstance = object.AddComponent<PrefabManager>();
    mInstance->mObjectsPool.emplace(SceneObject::Create(std::string(kPoolName), &object));
    mInstance->StartRoutine(mInstance->CheckIdle());
}

PrefabPool* PrefabManager::ObjectsPool() {
    return mInstance ? &*mInstance->mObjectsPool : nullptr;
}

void PrefabManager::SetPoolConf(std::string_view pool, std::string_view key, int value) {
    if (mInstance && pool == kPoolName && key == "LimitTotal") ObjectsPool()->mInstLimitTotal = value;
}

void PrefabManager::Clear() {
    if (mInstance) ObjectsPool()->Clear();
}

void PrefabManager::AddFreeUObjectCounter(int weight, bool add) {
    mFreeUObjectCounter = add ? mFreeUObjectCounter + weight : weight;
}

Routine PrefabManager::CheckIdle() {
    co_yield RealSeconds(kFirstSweepDelay);
    mFreeUObjectCounter = 0;
    mIsUObjectStatsRunable = true;

    for (;;) {
        const int counterAtStart = mFreeUObjectCounter;
        // Parking and reusing do not touch the pool's total, which decides how long instances may
        // live, so it is counted anew before each sweep.
        mObjectsPool->Total();
        for (std::optional<std::size_t> index = 0; !SceneLoad::GetIsAssetUnsafe();) {
            // Goes on from the same record, which may hold more overaged instances.
            index = mObjectsPool->CheckCacheIdle(*index);
            if (!index) break;
            mFreeUObjectCounter += kSweptInstanceWeight;
            co_yield kNextFrame;
        }
        co_yield RealSeconds(kSweepInterval);

        if (mFreeUObjectCounter > kUnloadWeight) {
            mFreeUObjectCounter -= kUnloadWeight;
            PkgBundleMgr::UnloadUnusedAssets();
        } else if (mFreeUObjectCounter == counterAtStart && mIsUObjectStatsRunable) {
            mFreeUObjectCounter += kQuietPassWeight;
        }
    }
}

}  // namespace kw
