#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/scene/Component.h"

namespace kw {

class Sprite;
class SpriteAtlas;

// Hands out the sprites of the atlases under "addons/atlas/". Everything gives null before `CreateInstance`.
class AssetPoolSprite : public Component {
    KW_TYPE(AssetPoolSprite, Component);

public:
    static void CreateInstance();

    // A missing atlas or sprite is logged.
    static std::shared_ptr<Sprite> GetSprite(std::string_view file, std::string_view spriteName);

    // A new sprite that covers a whole texture.
    static std::shared_ptr<Sprite> GetSpriteSingle(std::string_view file, Vec2 pivot, float pixelsPerUnit);

    static void ClearPkgCache();

private:
    SpriteAtlas* GetSpriteAtlas(std::string_view file);

    static inline Ref<AssetPoolSprite> SelfInstance;

    TextMap<std::shared_ptr<SpriteAtlas>> mTPSpritesDic;
};

}  // namespace kw
