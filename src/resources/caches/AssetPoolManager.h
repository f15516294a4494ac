#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "resources/caches/AssetPool.h"
#include "resources/caches/AssetPool_SpriteAnim.h"
#include "resources/caches/AssetPool_Texture.h"

namespace kw {

// Owns the four asset caches, completes their asynchronous loads and sweeps them.
class AssetPoolManager : public Component {
    KW_TYPE(AssetPoolManager, Component);

public:
    AssetPoolManager();

    static void Init();

    // Null before `Init`.
    static AssetPool* MatrlsPool() { return mInstance ? &mInstance->mMatrlsPool : nullptr; }
    static AssetPool* SoundsPool() { return mInstance ? &mInstance->mSoundsPool : nullptr; }
    static AssetPool_Texture* TexturesPool() { return mInstance ? &mInstance->mTexturesPool : nullptr; }
    static AssetPool_SpriteAnim* SpritesAnimPool() { return mInstance ? &mInstance->mSpritesAnimPool : nullptr; }

    // Lets go of the cached materials, sounds and textures, but not of the clips.
    static void Clear();

    // Forgets everything, failures and running loads included.
    static void ClearCache();

    static void TickAtlasDrawIndex();

protected:
    void Update() override;

private:
    friend class AssetCacheEntry;

    struct CacheRequest {
        std::shared_ptr<AssetCacheEntry> cache;
        std::shared_ptr<Request> request;
    };

    std::array<AssetPool*, 4> Pools();
    Routine CheckIdle();
    Routine CheckTexture();

    static inline Ref<AssetPoolManager> mInstance;

    AssetPool mMatrlsPool;
    AssetPool mSoundsPool;
    AssetPool_Texture mTexturesPool;
    AssetPool_SpriteAnim mSpritesAnimPool;
    std::vector<CacheRequest> mRequestsList;
};

}  // namespace kw
