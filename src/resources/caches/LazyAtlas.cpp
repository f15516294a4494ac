/*
 * Loads an atlas material when it is first needed and, for a lazy atlas, lets it be destroyed and
 * loaded again. FindPart gets the material through GetMaterial, which keeps only a weak reference
 * to a lazy one and registers the atlas with the texture cache. That cache later calls Unload or
 * UnloadData.
 */
#include "resources/caches/LazyAtlas.h"

#include <algorithm>

#include "engine/core/AssetStore.h"
#include "engine/ui/DrawCall.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/pools/PrefabManager.h"

namespace kw {
namespace {

constexpr int kFreedAtlasWeight = 16;

}  // namespace

KW_DEFINE_TYPE(LazyAtlas) {
    type.Field("mLazy", &LazyAtlas::mLazy);
    type.Field("mUri", &LazyAtlas::mUri);
    type.Field("sprites", &LazyAtlas::mSprites);
}

std::shared_ptr<Material> LazyAtlas::GetMaterial() {
    if (!mLazy) return mMaterial ? mMaterial : mMaterial = LoadMaterial();
    if (mWeakMaterial) return std::static_pointer_cast<Material>(mWeakMaterial->shared_from_this());

    std::shared_ptr<Material> material = LoadMaterial();
    mWeakMaterial = material.get();
    // Registered on each successful load, since the cache drops an atlas from its list once it is
    // unloaded.
    if (AssetPool_Texture* cache = AssetPoolManager::TexturesPool(); cache && material) cache->RegisterLazyAtlas(*this);
    return material;
}

std::shared_ptr<Material> LazyAtlas::LoadMaterial() {
    if (mUri.empty() || mLazyFail) return nullptr;
    std::shared_ptr<Material> material = PkgBundleMgr::Load<Material>(mUri);
    // One failure is remembered, so a missing material is not looked for again at each use.
    mLazyFail = !material;
    return material;
}

Texture* LazyAtlas::GetTexture() const {
    return mWeakMaterial ? mWeakMaterial->MainTexture().get() : nullptr;
}

bool LazyAtlas::Unload() {
    return mWeakMaterial && !DrawCall::CheckActiveTexture(GetTexture()) && UnloadData();
}

bool LazyAtlas::UnloadData() {
    if (!mWeakMaterial) return false;
    FWDebugUtil::LogNote("Unload lazy atlas {0}", Name());
    PrefabManager::AddFreeUObjectCounter(kFreedAtlasWeight, true);

    // Held before the material is emptied and destroyed, because the texture could not be reached
    // through it afterwards.
    const std::shared_ptr<Texture> texture = mWeakMaterial->MainTexture();
    mWeakMaterial->SetMainTexture(nullptr);
    AssetStore::Destroy(*mWeakMaterial);
    if (texture) AssetStore::Destroy(*texture);
    return true;
}

std::shared_ptr<Asset> LazyAtlas::FindPart(std::string_view part) {
    const auto layout = std::ranges::find(mSprites, part, &SpriteLayout::name);
    // An unknown part name gives null without loading the material.
    const std::shared_ptr<Material> material = layout == mSprites.end() ? nullptr : GetMaterial();
    if (!material || !material->MainTexture()) return nullptr;
    return std::make_shared<Sprite>(material->MainTexture(), *layout);
}

}  // namespace kw
