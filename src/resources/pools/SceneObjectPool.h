#pragma once

#include <deque>
#include <string>

#include "engine/scene/SceneObject.h"

namespace kw {

// Empty scene objects, reused first in, first out.
class SceneObjectPool : public Component {
    KW_TYPE(SceneObjectPool, Component);

public:
    static void Init();

    // An active root object of that name.
    static SceneObject& Spawn(std::string name);
    static void DeSpawn(SceneObject* object);

private:
    static inline Ref<SceneObjectPool> mInstance;

    std::deque<Ref<SceneObject>> mPool;
};

}  // namespace kw
