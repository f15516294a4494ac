/*
 * Builds an atlas from a texture and its layouts, given in memory or read from stored fields with
 * a PNG payload. Both ways end in AddSprites, which needs mTexture set first, since each sprite is
 * made with it. The deque owns the sprites and the name map points into it.
 */
#include "engine/render/SpriteAtlas.h"

#include <utility>

namespace kw {
namespace {

struct StoredAtlas {
    std::array<int, 2> size{};
    std::vector<SpriteLayout> sprites;

    static void Describe(Fields<StoredAtlas>& fields) {
        fields.Field("size", &StoredAtlas::size);
        fields.Field("sprites", &StoredAtlas::sprites);
    }
};

}  // namespace

KW_DEFINE_TYPE(SpriteAtlas) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::shared_ptr<Texture> texture,
                                                 const std::vector<SpriteLayout>& sprites) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mTexture = std::move(texture);
    atlas->AddSprites(sprites);
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) {
    const auto found = mByName.find(name);
    if (found == mByName.end()) return nullptr;
    // Shares ownership of the whole atlas while pointing at one element, so the atlas must itself
    // be held by a shared_ptr.
    return {shared_from_this(), found->second};
}

void SpriteAtlas::Read(const FieldSource& fields, ByteView payload) {
    const auto stored = fields.As<StoredAtlas>();
    const Sampling sampling{.filter = FilterMode::Trilinear, .mipmaps = true};
    mTexture = Texture::FromEncoded({stored.size[0], stored.size[1]}, payload, sampling);
    mTexture->SetName(Name());
    AddSprites(stored.sprites);
}

void SpriteAtlas::AddSprites(const std::vector<SpriteLayout>& sprites) {
    // A deque leaves its elements in place as it grows at the end, so the pointers in the map stay
    // valid.
    for (const SpriteLayout& layout : sprites) mByName.emplace(layout.name, &mSprites.emplace_back(mTexture, layout));
}

}  // namespace kw
