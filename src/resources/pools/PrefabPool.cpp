/*
 * Keeps one record per asset name, with the template and its parked instances, and a map from
 * instance id to record that also tells whether the instance is in use. Spawn takes a parked
 * instance or makes a new one; GreenRecycle parks it again under the shared section. Records are
 * never removed, even when Clear or ageing drops their template, so the pointers to them in both
 * maps stay valid. A dropped template is loaded again when the next instance has to be made.
 */
#include "resources/pools/PrefabPool.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/pools/PrefabManager.h"

namespace kw {
namespace {

constexpr int kInstanceLifeMs = 10'000;
constexpr int kTemplateLifeMs = 120'000;
constexpr int kBigInstantiateMs = 100;

}  // namespace

SceneObject* PrefabPool::Spawn(std::string_view file, SceneObject* parent) {
    Cache& cache = CacheOf(file);
    if (cache.isFail) return nullptr;
    SceneObject* instance = TakeParked(cache);
    if (!instance) instance = Instantiate(cache);
    if (!instance) return nullptr;

    // A reused instance still has its entry, which try_emplace leaves in place; a new one gets its
    // entry here.
    mObjectToPrefabDic.try_emplace(instance->InstanceId(), &cache).first->second.mIsUsed = true;
    ++mSpawnedCount;

    // Its place follows from its new parent, so nothing is gained by keeping the one that it had when it was parked.
    instance->SetParent(parent, Keep::LocalPlacement);
    instance->SetActive(true);
    return instance;
}

PrefabPool::Cache& PrefabPool::CacheOf(std::string_view file) {
    if (const auto found = mCacheDic.find(file); found != mCacheDic.end()) return *found->second;
    // A deque does not move its elements when it grows at the end, so the address can be stored in
    // the maps.
    Cache& cache = mCacheList.emplace_back(Cache{.file = std::string(file), .tick = Time::TickCount()});
    mCacheDic.emplace(file, &cache);
    LoadAsset(cache);
    return cache;
}

bool PrefabPool::LoadAsset(Cache& cache) {
    cache.asset = PkgBundleMgr::Load<Template>(cache.file);
    cache.isFail = !cache.asset;
    if (cache.isFail) FWDebugUtil::LogError("[PrefabPool] failed load asset {0}", cache.file);
    return !cache.isFail;
}

SceneObject* PrefabPool::TakeParked(Cache& cache) {
    while (!cache.freeObjects.empty()) {
        SceneObject* instance = cache.freeObjects.back().object.Get();
        cache.freeObjects.pop_back();
        // A parked instance that was destroyed from elsewhere leaves a null reference, and the
        // next one is tried.
        if (instance) return instance;
        FWDebugUtil::LogWarning("PrefabItem, Unref:{0}", cache.file);
    }
    return nullptr;
}

SceneObject* PrefabPool::Instantiate(Cache& cache) {
    if (!cache.asset && !LoadAsset(cache)) return nullptr;

    // The instance's creation callbacks may clear the pool.
    const std::shared_ptr<Template> asset = cache.asset;
    // Serves as the start of the timing below and as the template's last use. Reusing a parked
    // instance does not renew it.
    cache.tick = Time::TickCount();
    SceneObject& instance = asset->Instantiate(mPoolSharedSection.Get());
    if (const int elapsed = Time::TicksSince(cache.tick);
        AssetBundleUri::mIsWarnEnable && elapsed > kBigInstantiateMs) {
        FWDebugUtil::LogNote("[Big Instantiate]{0}, {1}", elapsed, asset->Name());
    }
    return &instance;
}

bool PrefabPool::GreenRecycle(SceneObject& object) {
    const auto found = mObjectToPrefabDic.find(object.InstanceId());
    if (found == mObjectToPrefabDic.end()) return false;
    Cache& cache = *found->second.cache;

    // The disable callbacks may give the object back once more: until it is parked, that is the same return.
    if (!std::exchange(found->second.mIsUsed, false)) {
        return std::ranges::find(cache.freeObjects, &object, &ParkedInstance::object) == cache.freeObjects.end();
    }
    // The entry is already marked unused and the count lowered when the callbacks run, so a nested
    // return cannot count twice.
    --mSpawnedCount;
    object.SetActive(false);
    object.SetParent(mPoolSharedSection.Get(), Keep::LocalPlacement);
    cache.freeObjects.push_back({object, Time::TickCount()});
    return true;
}

void PrefabPool::GreenDestroyer(SceneObject& object) {
    const auto item = mObjectToPrefabDic.extract(object.InstanceId());
    // A parked instance was taken off the count when it was given back, so only its entry goes.
    if (!item || !item.mapped().mIsUsed) return;
    --mSpawnedCount;
    PrefabManager::AddFreeUObjectCounter(1, true);
}

void PrefabPool::GiveUp(Ref<SceneObject> object) {
    if (!object) return;
    // Goes first, so that a notice of the destruction finds no entry and adds nothing to the
    // freed-object counter.
    mObjectToPrefabDic.erase(object->InstanceId());
    object->Destroy();
}

void PrefabPool::Clear() {
    for (Cache& cache : mCacheList) {
        cache.asset.reset();
        // The list is emptied before the first instance is destroyed, so callbacks do not meet it
        // half cleared.
        for (const ParkedInstance& parked : std::exchange(cache.freeObjects, {})) GiveUp(parked.object);
    }
    mInstTotal = 0;
}

int PrefabPool::Total() {
    mInstTotal = 0;
    for (const Cache& cache : mCacheList) mInstTotal += static_cast<int>(cache.freeObjects.size());
    return mInstTotal;
}

int PrefabPool::IdleLife() const {
    // With the limit at 200, a total of 200 gives 0 ms, 160 gives 2500, 150 gives 5000 and 149 the
    // full 10000. The 64-bit products keep a large limit from overflowing.
    if (mInstTotal >= mInstLimitTotal) return 0;
    if (mInstTotal >= std::int64_t{mInstLimitTotal} * 8 / 10) return kInstanceLifeMs / 4;
    if (mInstTotal >= std::int64_t{mInstLimitTotal} * 3 / 4) return kInstanceLifeMs / 2;
    return kInstanceLifeMs;
}

std::optional<std::size_t> PrefabPool::CheckCacheIdle(std::size_t index) {
    const int life = IdleLife();
    for (; index < mCacheList.size(); ++index) {
        Cache& cache = mCacheList[index];
        if (Time::TicksSince(cache.tick) > kTemplateLifeMs) cache.asset.reset();

        // Runs from the newest back, so the youngest of the overaged goes first and later calls
        // take the older ones. An entry whose object is already gone is dropped in the same way.
        for (auto parked = cache.freeObjects.end(); parked != cache.freeObjects.begin();) {
            if (Time::TicksSince((--parked)->tick) <= life) continue;
            GiveUp(parked->object);
            cache.freeObjects.erase(parked);
            --mInstTotal;
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace kw
