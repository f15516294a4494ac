/*
 * Drives one black overlay, shared by all fades, with a tween per call. `StartAlphaFade` makes the
 * overlay if needed, sets the first alpha at once and leaves the rest to the tween, which at its
 * end clears the pools and then calls back.
 */
#include "meta/scenes/CameraFade.h"

#include <stdexcept>
#include <utility>

#include "app/GameApp.h"
#include "app/scenes/SceneLoad.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/pools/PrefabManager.h"

namespace kw {

KW_DEFINE_TYPE(CameraFade) {}

void CameraFade::StartAlphaFade(float alpha0, float endAlpha, float duration, float delay,
                                std::function<void()> onFadeFinish) {
    CameraFade& fade = Instance();
    fade.SetAlpha(alpha0);

    // Fades are numbered as they start. While fade 2 waits out its delay, fade 1 still draws; the
    // first draw of fade 2 sets `mFadeShown` to 2, and from then on fade 1 returns early. The
    // completion handler doesn't check the number.
    const auto show = [&fade, number = ++fade.mFadesStarted](float alpha) {
        if (number < fade.mFadeShown) return;
        fade.mFadeShown = number;
        fade.SetAlpha(alpha);
    };
    Tweens::Value(fade, alpha0, show, endAlpha, duration)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .OnComplete(fade, [onFadeFinish = std::move(onFadeFinish)] {
            // Comes before the callback, so that nothing the callback loads is cleared here.
            GarbageCollect();
            if (onFadeFinish) onFadeFinish();
        });
}

CameraFade& CameraFade::Instance() {
    if (mInstance) return *mInstance;
    const Ref<GameApp> app = GameApp::mInstance;
    if (!app || !app->m_CameraFadePrefab) throw std::runtime_error("there is no template for the screen fade");

    SceneObject& object = app->m_CameraFadePrefab->Instantiate(&app->Owner());
    object.SetName("CameraFade");
    mInstance = object.AddComponent<CameraFade>();
    mInstance->mOverlay = object.GetComponentInChildren<ScreenOverlay>();
    return *mInstance;
}

void CameraFade::GarbageCollect() {
    // While assets are marked unsafe the three pools keep their content, but unused assets are
    // unloaded all the same.
    if (!SceneLoad::GetIsAssetUnsafe()) {
        PrefabManager::Clear();
        AssetPoolSprite::ClearPkgCache();
        AssetPoolManager::Clear();
    }
    PkgBundleMgr::UnloadUnusedAssets();
    PrefabManager::AddFreeUObjectCounter(0, false);
}

void CameraFade::SetAlpha(float alpha) {
    mOverlay->color = {0, 0, 0, alpha};
    mOverlay->SetEnabled(alpha > 0);
}

}  // namespace kw
