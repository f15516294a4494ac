#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

// Activation and destruction that accept a missing object.
namespace kw::BrulUITools {

bool GetActive(const SceneObject* go);
void SetActiveSelf(SceneObject* go, bool state);

// In compatibility mode, activating an object none of whose children is active activates them too, and so on down.
void SetActive(SceneObject* go, bool state, bool compatibilityMode = true);

// Takes the object from its parent now and destroys it at the end of the frame.
void DestroySceneObject(SceneObject* go);

}  // namespace kw::BrulUITools

// Descendants by path. A missing object, path or component gives null.
namespace kw::BrulUIPrefs {

SceneObject* GO_FindCall(const SceneObject* root, std::string_view node);

template <class T>
T* FindCall(const SceneObject* root, std::string_view node) {
    const SceneObject* found = GO_FindCall(root, node);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace kw::BrulUIPrefs
