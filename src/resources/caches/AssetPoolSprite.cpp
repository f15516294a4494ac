/*
 * Finds sprites by atlas file and name through one shared component. GetSprite asks GetSpriteAtlas
 * for the atlas, which is loaded on first use and kept in a map until ClearPkgCache, and then
 * looks the sprite up in it. GetSpriteSingle bypasses that map and builds its sprite from a
 * texture.
 */
#include "resources/caches/AssetPoolSprite.h"

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"

namespace kw {

KW_DEFINE_TYPE(AssetPoolSprite) {}

void AssetPoolSprite::CreateInstance() {
    if (SelfInstance) return;
    SelfInstance = SceneObject::Create("AssetPoolSprite").AddComponent<AssetPoolSprite>();
}

std::shared_ptr<Sprite> AssetPoolSprite::GetSprite(std::string_view file, std::string_view spriteName) {
    if (!SelfInstance) return nullptr;
    SpriteAtlas* atlas = SelfInstance->GetSpriteAtlas(file);
    if (!atlas) {
        FWDebugUtil::LogWarning("GetAtlas[{0}] is not found!", file);
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = atlas->GetSprite(spriteName);
    if (!sprite) FWDebugUtil::LogWarning("GetAtlas[{0}] try sprite {1} is not found!", file, spriteName);
    return sprite;
}

SpriteAtlas* AssetPoolSprite::GetSpriteAtlas(std::string_view file) {
    auto entry = mTPSpritesDic.find(file);
    if (entry == mTPSpritesDic.end()) entry = mTPSpritesDic.emplace(file, nullptr).first;
    std::shared_ptr<SpriteAtlas>& atlas = entry->second;
    // A null slot, left by a failed load, and an expired atlas are both loaded again on the next
    // request, so a failure is not final.
    if (!atlas || atlas->IsExpired()) atlas = PkgBundleMgr::Load<SpriteAtlas>("addons/atlas/" + entry->first);
    // The map keeps ownership, so the pointer must not outlive the slot's current atlas.
    return atlas.get();
}

std::shared_ptr<Sprite> AssetPoolSprite::GetSpriteSingle(std::string_view file, Vec2 pivot, float pixelsPerUnit) {
    const std::shared_ptr<Texture> texture = SelfInstance ? PkgBundleMgr::ABLoadTexture(file) : nullptr;
    return texture ? Sprite::OfWholeTexture(texture, pivot, pixelsPerUnit) : nullptr;
}

void AssetPoolSprite::ClearPkgCache() {
    if (SelfInstance) SelfInstance->mTPSpritesDic.clear();
}

}  // namespace kw
