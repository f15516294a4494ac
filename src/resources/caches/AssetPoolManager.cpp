/*
 * Drives the asset caches from one component, which Init creates together with its two routines.
 * Update hands the asset of a finished request to the waiting entry, CheckIdle steps through the
 * pools to drop idle assets, and CheckTexture ticks the texture and clip caches at the end of a
 * frame. Until Init has run, the other static functions return without doing anything.
 */
#include "resources/caches/AssetPoolManager.h"

#include "app/scenes/SceneLoad.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "resources/Request.h"

namespace kw {
namespace {

constexpr float kFirstSweepDelay = 30;
constexpr float kSecondsBetweenCaches = 10;

}  // namespace

KW_DEFINE_TYPE(AssetPoolManager) {}

AssetPoolManager::AssetPoolManager() : mMatrlsPool(Material::StaticType()), mSoundsPool(AudioClip::StaticType()) {}

void AssetPoolManager::Init() {
    if (mInstance) return;
    mInstance = SceneObject::Create("AssetPoolManager").AddComponent<AssetPoolManager>();
    mInstance->StartRoutine(mInstance->CheckIdle());
    mInstance->StartRoutine(mInstance->CheckTexture());
}

std::array<AssetPool*, 4> AssetPoolManager::Pools() {
    return {&mMatrlsPool, &mSoundsPool, &mTexturesPool, &mSpritesAnimPool};
}

void AssetPoolManager::Clear() {
    if (!mInstance) return;
    mInstance->mMatrlsPool.Clear();
    mInstance->mSoundsPool.Clear();
    mInstance->mTexturesPool.Clear();
}

void AssetPoolManager::ClearCache() {
    if (!mInstance) return;
    for (AssetPool* pool : mInstance->Pools()) pool->Mgr_Reset();

    // Whoever still polls one of these entries would otherwise wait for ever.
    for (const CacheRequest& running : std::exchange(mInstance->mRequestsList, {})) {
        // Out of Async, the entry counts as neither done nor failed. The exchange has emptied the
        // list, so Update no longer commits these requests.
        running.cache->mIsState = AssetCacheEntry::CacheState::None;
    }
}

void AssetPoolManager::TickAtlasDrawIndex() {
    if (mInstance) mInstance->mTexturesPool.ResetAtlasDrawCallZero();
}

void AssetPoolManager::Update() {
    std::erase_if(mRequestsList, [](const CacheRequest& running) {
        if (!running.request->IsDone()) return false;
        running.cache->CommitAsset(running.request->asset());
        return true;
    });
}

Routine AssetPoolManager::CheckIdle() {
    co_yield RealSeconds(kFirstSweepDelay);
    for (;;) {
        for (AssetPool* pool : Pools()) {
            // A pool gets one sweep step per frame. Once assets are unsafe to touch, the rest of
            // its pass is dropped and its next turn starts again at position 0.
            for (std::optional<std::size_t> index = 0; !SceneLoad::GetIsAssetUnsafe();) {
                index = pool->Mgr_CheckIdle(*index);
                if (!index) break;
                co_yield kNextFrame;
            }
            // With four pools, a full round waits at least 4 x 10 = 40 seconds.
            co_yield RealSeconds(kSecondsBetweenCaches);
        }
    }
}

Routine AssetPoolManager::CheckTexture() {
    for (;;) {
        co_yield kEndOfFrame;
        mTexturesPool.Tick();
        mSpritesAnimPool.Tick();
    }
}

}  // namespace kw
