#include "foundation/BrulUITools.h"

#include <algorithm>

namespace kw {

bool BrulUITools::GetActive(const SceneObject* go) {
    return go && go->IsActive();
}

void BrulUITools::SetActiveSelf(SceneObject* go, bool state) {
    if (go) go->SetActive(state);
}

void BrulUITools::SetActive(SceneObject* go, bool state, bool compatibilityMode) {
    if (!go) return;
    go->SetActive(state);
    if (!state || !compatibilityMode || std::ranges::any_of(go->Children(), &SceneObject::IsActiveSelf)) return;
    for (SceneObject* child : go->ChildrenSnapshot()) SetActive(child, true);
}

void BrulUITools::DestroySceneObject(SceneObject* go) {
    if (!go) return;

    // Without its parent the object would otherwise be drawn once more, in the wrong place or although it was hidden.
    go->SetActive(false);
    go->SetParent(nullptr);
    go->Destroy();
}

SceneObject* BrulUIPrefs::GO_FindCall(const SceneObject* root, std::string_view node) {
    return root ? root->Find(node) : nullptr;
}

}  // namespace kw
