#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/caches/AssetPool.h"

namespace kw {

class LazyAtlas;

// The texture cache. Art is the game's largest use of memory, so every few seconds it unloads the lazy atlases that
// nothing draws, or else one texture that its widget has let go of.
class AssetPool_Texture : public AssetPool {
public:
    AssetPool_Texture();

    // A widget has let go of this texture.
    void Add(std::string_view uri);

    void RegisterLazyAtlas(LazyAtlas& atlas);

    // Makes the next tick look at the atlases even if nothing was redrawn.
    void ResetAtlasDrawCallZero() { mDrawCallIndex = 0; }

    void Clear() override;

    // At the end of every frame.
    void Tick();

private:
    bool TickLazyAtlas();
    void UnloadUndrawnAtlases();
    bool TickReleasedTexture();

    std::vector<std::string> mAllAssets;
    std::vector<Ref<LazyAtlas>> mAllWeakAtlas;
    unsigned mLoadCount = 0;
    int mDrawCallIndex = 0;
    int mDirtyFrame = 0;
};

}  // namespace kw
