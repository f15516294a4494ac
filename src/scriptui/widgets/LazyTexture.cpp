/*
 * Fetches a named texture from the texture pool on demand. Update and GetTexture both drive
 * VerifyTexture, so whichever comes first requests it: Dirty becomes Async while a load is under
 * way and Done once it has settled.
 */
#include "scriptui/widgets/LazyTexture.h"

#include "engine/render/Texture.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/caches/UIShaderMgr.h"

namespace kw {

KW_DEFINE_TYPE(LazyTexture) {
    type.Field("mUri", &LazyTexture::mUri);
    type.Field("mAsync", &LazyTexture::mAsync);
}

void LazyTexture::SetFileUri(std::string_view uri) {
    if (uri == mUri) return;
    mUri = uri;
    mState = State::Dirty;
    mCache.reset();
    MarkAsChanged();
}

void LazyTexture::SetGrayscale(bool gray) {
    SetShader(UIShaderMgr::Load(gray ? "Unlit/GrayShader" : "Unlit/Transparent Colored"));
}

void LazyTexture::OnCreate() {
    if (!GetMaterial()) SetGrayscale(false);
    TextureWidget::OnCreate();
}

void LazyTexture::OnEnable() {
    TextureWidget::OnEnable();
    // The cache may have unloaded the texture meanwhile, and a settled widget would load it again synchronously.
    if (mAsync && mState == State::Done) mState = State::Async;
}

void LazyTexture::Update() {
    if (mState != State::Done) VerifyTexture();
}

std::shared_ptr<Texture> LazyTexture::GetTexture() {
    if (mState != State::Done) {
        VerifyTexture();
    } else if (mCache) {
        // Asks for the texture again on every use, since the pool may have unloaded it after it
        // was settled.
        mCache->Load();
    }
    return mCache ? mCache->As<Texture>() : nullptr;
}

void LazyTexture::ClearPkgTexture() {
    if (AssetPool_Texture* pool = AssetPoolManager::TexturesPool()) pool->Add(mUri);
}

void LazyTexture::VerifyTexture() {
    AssetPool* pool = AssetPoolManager::TexturesPool();
    if (mState == State::Dirty && pool && !mUri.empty()) mCache = mAsync ? pool->LoadAsync(mUri) : pool->Load(mUri);

    // A synchronous load, a failed one, an empty name or a missing pool settles at once; only an
    // entry still loading stays Async and is polled again.
    mState = mAsync && PollCache() ? State::Async : State::Done;
    if (mState == State::Done) MarkAsChanged();
}

bool LazyTexture::PollCache() {
    if (!mCache || mCache->IsDone() || mCache->IsFail()) return false;
    // An entry that is neither done, failed nor loading was unloaded, so its load is started anew.
    if (!mCache->IsAsync()) mCache->LoadAsync();
    return true;
}

}  // namespace kw
