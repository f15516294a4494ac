#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "engine/scene/Template.h"

namespace kw {

// Instances of templates, by the template's asset name. Those that are given back wait, inactive, under a parking
// object, and are reused last in, first out, so that the older ones age out.
class PrefabPool {
public:
    explicit PrefabPool(SceneObject& parking) : mPoolSharedSection(parking) {}

    // Null once the template has failed to load.
    SceneObject* Spawn(std::string_view file, SceneObject* parent);

    // False for an object that is not one of this pool's spawned instances.
    bool GreenRecycle(SceneObject& object);
    void GreenDestroyer(SceneObject& object);

    // Destroys the parked instances and lets go of the templates. Spawned instances can still be given back.
    void Clear();

    // Counts the parked instances anew.
    int Total();

    // Destroys one instance that has been parked for too long, from the record at `index` on, and gives that record's
    // index. On its way it lets go of templates that have not been instantiated for a long time.
    std::optional<std::size_t> CheckCacheIdle(std::size_t index);

    int SpawnedCount() const { return mSpawnedCount; }

    // The closer the parked instances come to this number, the sooner they are destroyed.
    int mInstLimitTotal = 200;

private:
    struct ParkedInstance {
        Ref<SceneObject> object;
        std::int32_t tick;
    };

    struct Cache {
        std::string file;
        std::shared_ptr<Template> asset;
        bool isFail = false;  // final
        std::int32_t tick = 0;
        std::vector<ParkedInstance> freeObjects;
    };

    // Stays through an instance's pool cycles, so that a cycle allocates nothing.
    struct PrefabItem {
        Cache* cache;
        bool mIsUsed = false;
    };

    Cache& CacheOf(std::string_view file);
    static bool LoadAsset(Cache& cache);
    SceneObject* TakeParked(Cache& cache);
    SceneObject* Instantiate(Cache& cache);
    void GiveUp(Ref<SceneObject> object);
    int IdleLife() const;

    Ref<SceneObject> mPoolSharedSection;
    std::deque<Cache> mCacheList;
    TextMap<Cache*> mCacheDic;
    std::unordered_map<int, PrefabItem> mObjectToPrefabDic;  // by instance id
    int mInstTotal = 0;
    int mSpawnedCount = 0;
};

}  // namespace kw
