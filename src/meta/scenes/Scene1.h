#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace kw {

class SceneObject;

// The root objects of the current scene.
class Scene1 {
public:
    void Add(SceneObject& object);

    // Stops all sound, and destroys the objects at the end of the frame.
    void EndScene();

private:
    std::vector<Ref<SceneObject>> mObjs;
};

}  // namespace kw
