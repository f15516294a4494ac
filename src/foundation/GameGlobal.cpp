#include "foundation/GameGlobal.h"

#include "engine/scene/SceneObject.h"

namespace kw {

std::string GameGlobal::OptIP = "127.0.0.1";

std::string GameGlobal::GetSceneObjectPath(const SceneObject& object) {
    return object.Path();
}

}  // namespace kw
