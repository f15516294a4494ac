/*
 * Keeps a scene's root objects without duplicates and tears them down together.
 */
#include "meta/scenes/Scene1.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/FWDebugUtil.h"

namespace kw {

void Scene1::Add(SceneObject& object) {
    if (std::count(mObjs.begin(), mObjs.end(), &object) == 0) mObjs.emplace_back(object);
}

void Scene1::EndScene() {
    // A failure while stopping the sound is logged here, so that the objects are still destroyed.
    try {
        AudioSourceMgr::Clear();
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error);
    }
    for (const Ref<SceneObject>& object : std::exchange(mObjs, {})) {
        if (object) object->Destroy();
    }
}

}  // namespace kw
