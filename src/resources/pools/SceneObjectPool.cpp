/*
 * Parks returned scene objects, inactive, under its own object and hands them out again, making a
 * new one when none is left.
 */
#include "resources/pools/SceneObjectPool.h"

#include <algorithm>
#include <utility>

#include "foundation/GameGlobal.h"

namespace kw {

KW_DEFINE_TYPE(SceneObjectPool) {}

void SceneObjectPool::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("SceneObjectPool").AddComponent<SceneObjectPool>();
}

SceneObject& SceneObjectPool::Spawn(std::string name) {
    while (mInstance && !mInstance->mPool.empty()) {
        SceneObject* object = mInstance->mPool.front().Get();
        mInstance->mPool.pop_front();
        // Destroyed while it was parked.
        if (!object) continue;
        object->SetActive(true);
        object->SetParent(nullptr);
        object->SetName(std::move(name));
        return *object;
    }
    return SceneObject::Create(std::move(name));
}

void SceneObjectPool::DeSpawn(SceneObject* object) {
    if (GameGlobal::IsAppExit || !object) return;
    // The first return creates the pool if nothing else has.
    Init();
    // An object parked twice would later be handed to two callers.
    if (std::ranges::count(mInstance->mPool, Ref(object)) > 0) return;
    object->SetParent(&mInstance->Owner());
    object->SetActive(false);
    mInstance->mPool.emplace_back(object);
}

}  // namespace kw
