/*
 * Offers the main pool to the game as free functions, which give null or do nothing while there is
 * no pool. Returning an object combines the pool's answer with the flag on its PrefabDestroyer.
 */
#include "resources/pools/PrefabPoolExtensions.h"

#include "foundation/BrulUITools.h"
#include "resources/pools/PrefabDestroyer.h"
#include "resources/pools/PrefabManager.h"

namespace kw::PrefabPoolExtensions {

SceneObject* SpawnSceneObject(SceneObject* parent, std::string_view file) {
    PrefabPool* pool = PrefabManager::ObjectsPool();
    SceneObject* instance = pool ? pool->Spawn(file, parent) : nullptr;
    if (instance) instance->ResetLocalPlacement();
    return instance;
}

void GreenRecycle(SceneObject& object) {
    PrefabPool* pool = PrefabManager::ObjectsPool();
    if (!pool) return;
    PrefabDestroyer* notifier = object.GetComponent<PrefabDestroyer>();
    if (pool->GreenRecycle(object)) {
        if (notifier) notifier->mIsDestroy = true;
    } else if (!notifier || !notifier->mIsDestroy) {
        // The pool refuses foreign objects and instances that are already parked. The flag tells
        // the two apart, and a flagged one is left alone.
        BrulUITools::DestroySceneObject(&object);
    }
}

void EffectCache(SceneObject* instance) {
    if (instance) GreenRecycle(*instance);
}

void GreenDestroyer(SceneObject& object) {
    if (PrefabPool* pool = PrefabManager::ObjectsPool()) pool->GreenDestroyer(object);
}

}  // namespace kw::PrefabPoolExtensions
