#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace kw {

// A sprite sheet that is set up on an object: a texture and the sprites cut from it, to be looked up by name.
class TexturePackerSprite : public Component {
    KW_TYPE(TexturePackerSprite, Component);

public:
    using SpriteList = std::vector<std::shared_ptr<Sprite>>;

    std::shared_ptr<Texture> mSpriteTexture;

    const SpriteList& spriteList() const { return mSprites; }
    void SetSpriteList(SpriteList sprites);

    // Of two sprites with one name, the later.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);

    // `startsWith` itself when a sprite has that name, else the name of a random sprite that starts with it.
    std::optional<std::string> GetRandomSprite(std::string_view startsWith);

    // In sheet order and without regard to case: the name that equals `match`, or else all that hold each of its words.
    std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;

    void SortAlphabetically();

    // Call it after renaming a sprite.
    void MarkSpriteListAsChanged();

private:
    SpriteList mSprites;
    TextMap<std::size_t> mSpriteIndices;
};

}  // namespace kw
