/*
 * Gives the object's LazyTexture a flow material and animates it from the widget's render
 * callback. Each render of a sweep advances mUvAdd until it reaches mUvXMax; a timer then waits
 * mTimeInteval and starts the next sweep through PlayOnceAgain.
 */
#include "scriptui/widgets/FlowTexture.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "resources/caches/UIShaderMgr.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

std::shared_ptr<Material> CreateMaterial() {
    // Made anew for each caller, since every sweep keeps its own offset in its material. Null when
    // the shader does not load.
    const std::shared_ptr<Shader> shader = UIShaderMgr::Load("Unlit/EffectFlowLight");
    return shader ? std::make_shared<Material>(shader) : nullptr;
}

}  // namespace

KW_DEFINE_TYPE(FlowTexture) {
    type.Field("mUvStart", &FlowTexture::mUvStart);
    type.Field("mUvSpeed", &FlowTexture::mUvSpeed);
    type.Field("mUvXMax", &FlowTexture::mUvXMax);
    type.Field("mTimeInteval", &FlowTexture::mTimeInteval);
    type.Message("RetryTexture", &FlowTexture::RetryTexture);
}

void FlowTexture::RetryTexture() {
    auto* widget = Owner().GetComponent<LazyTexture>();
    if (!widget) return;
    if (!mCurMaterial) mCurMaterial = CreateMaterial();
    if (mCurMaterial) mCurMaterial->SetMainTexture(widget->MainTexture());
}

void FlowTexture::OnCreate() {
    mCurMaterial = CreateMaterial();
    if (auto* widget = Owner().GetComponent<LazyTexture>()) {
        widget->AddRenderCallback(this, [this](Material& material) { UpdateMaterial(material); });
        widget->SetMaterial(mCurMaterial);
    }
    PlayOnceAgain();
}

void FlowTexture::UpdateMaterial(Material& material) {
    if (mIsPlaying) {
        // With the defaults a sweep takes 63 renders, as 0.5 / 0.008 is 62.5.
        mUvAdd += mUvSpeed;
        material.SetFloat("_FlowLightOffset", mUvAdd + mUvStart);
        mIsPlaying = mUvAdd < mUvXMax;
        // Reached once per sweep, because the outer test then fails until the timer fires, so
        // timers do not pile up.
        if (!mIsPlaying) CallLater(mTimeInteval, [this] { PlayOnceAgain(); });
    }
    material.SetFloat("_IsOpenFlowLight", mIsPlaying ? 1 : 0);
}

void FlowTexture::PlayOnceAgain() {
    mUvAdd = 0;
    mIsPlaying = true;
}

}  // namespace kw
