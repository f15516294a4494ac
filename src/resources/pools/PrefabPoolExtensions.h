#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

// How the game takes instances of templates from the main pool and gives them back.
namespace kw::PrefabPoolExtensions {

// An active instance at the parent's origin, unturned and unscaled. Null when the template cannot be loaded or the
// pools have not been started.
SceneObject* SpawnSceneObject(SceneObject* parent, std::string_view file);

// The instance's T, or null. An instance without one stays spawned.
template <class T>
T* Spawn(SceneObject* parent, std::string_view file, Vec3 localPosition = {}) {
    SceneObject* instance = SpawnSceneObject(parent, file);
    if (!instance) return nullptr;
    instance->SetLocalPosition(localPosition);
    return instance->GetComponent<T>();
}

// Parks a spawned instance. Any other object is destroyed, and so is a parked one without a PrefabDestroyer.
void GreenRecycle(SceneObject& object);

// The same for an instance that may be missing.
void EffectCache(SceneObject* instance);

// Tells the pool that a spawned instance is being destroyed.
void GreenDestroyer(SceneObject& object);

}  // namespace kw::PrefabPoolExtensions
