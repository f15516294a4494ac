#include "app/LowMemoryManager.h"

#include "engine/core/Asset.h"
#include "engine/core/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "script/LuaToAddonMgr.h"

namespace kw {

KW_DEFINE_TYPE(LowMemoryManager) {
    type.Message("ReceivedMemoryWarning", &LowMemoryManager::ReceivedMemoryWarning);
}

void LowMemoryManager::Load(SceneObject& appObject) {
    appObject.GetOrAddComponent<LowMemoryManager>();
}

// Garbage of the scripts may still hold assets, so it goes first.
void LowMemoryManager::ReceivedMemoryWarning() {
    FWDebugUtil::Log("Low Memory Manager RECEIVED LOW MEMORY WARNING!");
    LuaToAddonMgr::CollectGarbage();
    AssetStore::UnloadUnused();
}

}  // namespace kw
