/*
 * Frees texture memory a little at a time. Widgets report released textures through Add, and lazy
 * atlases register once they have loaded; Tick works through both lists after a pause in which no
 * release came in. Atlases are tried first, and a single released texture only if no atlas left
 * the list. Current draw calls decide what has to stay.
 */
#include "resources/caches/AssetPool_Texture.h"

#include <algorithm>
#include <unordered_set>

#include "app/scenes/SceneLoad.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawCall.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/LazyAtlas.h"
#include "resources/pools/PrefabManager.h"

namespace kw {
namespace {

constexpr int kFramesBetweenTicks = 300;
// Shortens the wait from 300 to 260 frames, by moving the last dirty frame back.
constexpr int kFramesSoonerAfterProgress = 40;
constexpr std::size_t kAtlasesWorthGrouping = 6;
constexpr std::int64_t kTextureBytesPerWeight = 16384;
constexpr std::int64_t kHeaviestTexture = 80;

}  // namespace

AssetPool_Texture::AssetPool_Texture() : AssetPool(Texture::StaticType()) {}

void AssetPool_Texture::Add(std::string_view uri) {
    if (uri.empty()) return;
    // A release restarts the 300-frame wait, so a burst of them delays the next tick.
    mDirtyFrame = Time::Frame();
    if (std::ranges::count(mAllAssets, uri) == 0) mAllAssets.emplace_back(uri);
}

void AssetPool_Texture::RegisterLazyAtlas(LazyAtlas& atlas) {
    if (!GameGlobal::IsEnableAtlasAutoUnload || !atlas.IsLazyAtlas()) return;
    if (std::ranges::count(mAllWeakAtlas, Ref(atlas)) > 0) return;
    FWDebugUtil::LogNote("Register lazy atlas {0}, {1}", atlas.Name(), mAllWeakAtlas.size());
    mAllWeakAtlas.emplace_back(atlas);
}

void AssetPool_Texture::Clear() {
    for (const Ref<LazyAtlas>& atlas : std::exchange(mAllWeakAtlas, {})) {
        if (atlas) atlas->Unload();
    }
    AssetPool::Clear();
}

void AssetPool_Texture::Tick() {
    if (Time::Frame() - mDirtyFrame < kFramesBetweenTicks) return;
    // Set before the scene check, so a tick that falls in an unsafe phase costs a full wait.
    mDirtyFrame = Time::Frame();
    if (SceneLoad::GetIsAssetUnsafe()) return;

    // The stored count is replaced and compared in one go. If anything was loaded since the last
    // check, this tick frees nothing and only comes round sooner.
    const bool hasLoaded = std::exchange(mLoadCount, PkgBundleMgr::mLoadCount) != PkgBundleMgr::mLoadCount;
    if (hasLoaded || (!TickLazyAtlas() && TickReleasedTexture())) mDirtyFrame -= kFramesSoonerAfterProgress;
}

bool AssetPool_Texture::TickLazyAtlas() {
    if (!GameGlobal::IsEnableAtlasAutoUnload) mAllWeakAtlas.clear();
    // An unchanged draw index means that nothing was redrawn, so looking at the atlases again is
    // skipped.
    if (mAllWeakAtlas.empty() || std::exchange(mDrawCallIndex, DrawCall::drawIndex) == DrawCall::drawIndex)
        return false;

    const std::size_t before = mAllWeakAtlas.size();
    // Below six atlases, each one asks the draw calls for itself; from six on, one set of drawn
    // textures serves them all.
    if (before < kAtlasesWorthGrouping) {
        std::erase_if(mAllWeakAtlas, [](const Ref<LazyAtlas>& atlas) { return !atlas || atlas->Unload(); });
    } else {
        try {
            UnloadUndrawnAtlases();
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("Tick, LazyAtlas exception {0}", ErrorText(error));
        }
    }
    return mAllWeakAtlas.size() < before;
}

// Looks at each draw call once, instead of once for every atlas.
void AssetPool_Texture::UnloadUndrawnAtlases() {
    std::unordered_set<const Texture*> drawn;
    for (const DrawCall* call : DrawCall::Active()) drawn.insert(call->texture.get());

    std::vector<Ref<LazyAtlas>> undrawn;
    std::erase_if(mAllWeakAtlas, [&](const Ref<LazyAtlas>& atlas) {
        if (!atlas || !atlas->GetTexture()) return true;
        if (drawn.contains(atlas->GetTexture())) return false;
        undrawn.push_back(atlas);
        return true;
    });
    for (const Ref<LazyAtlas>& atlas : undrawn) {
        if (atlas) {
            atlas->UnloadData();
        } else {
            FWDebugUtil::LogError("Faild unload lazy atlas!");
        }
    }
}

// Only the newest candidate is looked at, so one that is still drawn holds back the rest.
bool AssetPool_Texture::TickReleasedTexture() {
    if (mAllAssets.empty()) return false;
    const std::string uri = mAllAssets.back();
    const std::shared_ptr<Texture> texture = PkgBundleMgr::GetAsset<Texture>(uri);
    // A loaded texture waits while it is drawn, an absent one while its asynchronous load is
    // running.
    if (texture ? DrawCall::CheckActiveTexture(texture.get()) : PkgBundleMgr::CheckAsyncRequest(uri)) return false;
    mAllAssets.pop_back();
    if (!texture) return true;

    // The cache entry lets go first, so it does not keep a texture that is destroyed below.
    if (Cache* cache = FindCache(uri)) cache->Clear();
    // A count of 1,048,576 gives 1,048,576 / 16,384 = 64. Small textures still weigh 1, and from
    // 1,310,720 up the weight stays at 80.
    const std::int64_t weight = PkgBundleMgr::GetTextureWeightCount(texture.get()) / kTextureBytesPerWeight;
    PrefabManager::AddFreeUObjectCounter(static_cast<int>(std::clamp<std::int64_t>(weight, 1, kHeaviestTexture)), true);

    // Any other texture is left to the unload of unused assets.
    const Welm3AssetInfo& info = PkgBundleMgr::GetAssetInfo(uri);
    if (info.mSourceType == SourceType::Package && info.mFileType == Welm3FileType::Texture2D)
        AssetStore::Destroy(*texture);
    return true;
}

}  // namespace kw
