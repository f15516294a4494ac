#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace kw {

// An atlas for widgets that stores only where its sprites lie. Its material, and with it the texture, is loaded from
// the packages on first use. With `mLazy` it is held weakly, and the texture cache unloads it while nothing draws it.
class LazyAtlas : public Asset {
    KW_TYPE(LazyAtlas, Asset);

public:
    bool IsLazyAtlas() const { return mLazy; }

    // Null for good once loading it has failed.
    std::shared_ptr<Material> GetMaterial();

    // What a lazy atlas has loaded at this moment.
    Texture* GetTexture() const;

    // Both destroy the material and the texture, and say whether there were any; `Unload` spares a drawn texture.
    bool Unload();
    bool UnloadData();

    std::shared_ptr<Asset> FindPart(std::string_view part) override;

private:
    std::shared_ptr<Material> LoadMaterial();

    std::string mUri;
    std::vector<SpriteLayout> mSprites;
    std::shared_ptr<Material> mMaterial;
    Ref<Material> mWeakMaterial;
    bool mLazy = true;
    bool mLazyFail = false;
};

}  // namespace kw
