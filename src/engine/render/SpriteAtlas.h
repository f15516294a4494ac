#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"

namespace kw {

// Named sprites on one texture, for sprite renderers and widgets alike. Holding one of its sprites holds the atlas.
//
// Stored, the payload is a PNG file, which is drawn with mipmaps (leave four texels or more around each sprite), and
// the fields are, with each sprite a `SpriteLayout`:
//
//     {"size": [1024, 512],
//      "sprites": [{"name": "red", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "density": 2}]}
class SpriteAtlas : public Asset {
    KW_TYPE(SpriteAtlas, Asset);

public:
    SpriteAtlas() = default;

    // Throws DataError for a sprite that does not lie within the texture.
    static std::shared_ptr<SpriteAtlas> Create(std::shared_ptr<Texture> texture,
                                               const std::vector<SpriteLayout>& sprites);

    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }

    // Null when there is no sprite of exactly that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);
    // In their stored order.
    const std::deque<Sprite>& Sprites() const { return mSprites; }

    std::shared_ptr<Asset> FindPart(std::string_view part) override { return GetSprite(part); }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    void AddSprites(const std::vector<SpriteLayout>& sprites);

    std::shared_ptr<Texture> mTexture;
    std::deque<Sprite> mSprites;
    TextMap<Sprite*> mByName;
};

}  // namespace kw
