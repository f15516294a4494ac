#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "resources/caches/AssetPool.h"

namespace kw {

class SpriteAnim;

// The cache of the clips under "SpritesList/". A play waits here until its clip, and those asked for before it on the
// same animator, have loaded.
class AssetPool_SpriteAnim : public AssetPool {
public:
    AssetPool_SpriteAnim();

    bool Play(SpriteAnim& animator, std::string_view clipname, float speed);

    // At the end of every frame.
    void Tick();

    void Mgr_Reset() override;

private:
    std::shared_ptr<Cache> Get(const SpriteAnim& animator, std::string_view clipname);

    std::vector<Ref<SpriteAnim>> mSpritesList;

    // By animator kind and clip name. A clip without a file has a null entry, so that it is reported only once.
    std::unordered_map<int, TextMap<std::shared_ptr<Cache>>> mCachesDic;
};

}  // namespace kw
