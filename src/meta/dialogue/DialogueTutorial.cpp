#include "meta/dialogue/DialogueTutorial.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/text/TypingEffect.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"
#include "meta/dialogue/DialogueNodes.h"
#include "scriptui/motion/TweenExtension.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

// A shade that was wholly clear would let taps through to the board.
constexpr float kClearAlpha = 0.008f;
constexpr float kWindowAlpha = 150 / 255.f;
constexpr float kCutOutAlpha = 144 / 255.f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kCutOutDepthOffset = 0.1f;

constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

KW_DEFINE_TYPE(DialogueTutorial) {
    type.Field("BlackFill", &DialogueTutorial::BlackFill);
    type.Field("WindowSmall", &DialogueTutorial::WindowSmall);
}

void DialogueTutorial::LinkToIllustrate(const IllustrateNode& node) {
    if (mInstance) mInstance->mTutorial = ShareNode(&node);
}

bool DialogueTutorial::GetIsCheckClick() {
    if (!mInstance) return false;
    const bool needsFinger = mInstance->mTutorial && mInstance->mTutorial->GetIsFingerMask();
    return !needsFinger || BrulUITools::GetActive(mInstance->finger.object.Get());
}

void DialogueTutorial::HideWindowSmall() {
    if (!mInstance) return;
    EndToTypewriter();
    BrulUITools::SetActiveSelf(mInstance->WindowSmall.Get(), false);
    mInstance->ClearShade();
    StopFingerAnimation();
    StopArrowAnimation();
}

void DialogueTutorial::EndToTypewriter() {
    if (mInstance && mInstance->mTypewriter) mInstance->mTypewriter->ClearEffect();
}

void DialogueTutorial::PopupWindowSmall() {
    DialogueTutorial* overlay = Illustrated();
    if (!overlay) return;
    const IllustrateNode& illustration = *overlay->mTutorial;
    if (!illustration.GetIsPopupType()) {
        if (!illustration.GetIsCircleMask()) overlay->FadeShade(kClearAlpha);
        return;
    }
    overlay->FadeShade(kWindowAlpha);
    if (!overlay->WindowSmall) return;
    overlay->WindowSmall->SetActive(true);
    overlay->WindowSmall->SetLocalPosition({0, illustration.WindowPosY(), 0});
}

void DialogueTutorial::SetData(const SceneObject* fingerTarget, const SceneObject* circleTarget) {
    DialogueTutorial* overlay = Illustrated();
    if (!overlay) return;
    BrulUITools::SetActiveSelf(overlay->mCircleMask.Get(), false);
    if (!overlay->mTutorial->GetIsFingerMask()) return StopFingerAnimation();

    if (fingerTarget) StartFingerAnimation(fingerTarget->Position());
    if (circleTarget && overlay->mTutorial->GetIsCircleMask()) overlay->ShowCutOut(circleTarget->Position());
}

void DialogueTutorial::StartFingerAnimation(Vec3 position) {
    if (DialogueTutorial* overlay = Illustrated()) overlay->finger.StartAt(overlay->WorldPointToLocal(position));
}

void DialogueTutorial::StartArrowAnimation(Vec3 position) {
    if (DialogueTutorial* overlay = Illustrated()) overlay->arrow.StartAt(overlay->WorldPointToLocal(position));
}

void DialogueTutorial::StopFingerAnimation() {
    if (DialogueTutorial* overlay = Illustrated()) overlay->finger.Stop();
}

void DialogueTutorial::StopArrowAnimation() {
    if (DialogueTutorial* overlay = Illustrated()) overlay->arrow.Stop();
}

void DialogueTutorial::OnCreate() {
    mCircleMask = BrulUIPrefs::GO_FindCall(BlackFill.Get(), "CircleMask");
    mBlackScreen = GCOptimize::X_GetComponent<LazyTexture>(BlackFill.Get());
    mTypewriter = BrulUIPrefs::FindCall<TypingEffect>(WindowSmall.Get(), "TEXT");
    finger.object = Owner().Find("finger");
    arrow.object = Owner().Find("arrow");

    for (const Ref<SceneObject>& part : {mCircleMask, WindowSmall, finger.object, arrow.object}) {
        BrulUITools::SetActiveSelf(part.Get(), false);
    }
    ClearShade();
}

// Its own pointers: by the time that an overlay is destroyed, its successor may be the linked one.
void DialogueTutorial::OnDisable() {
    finger.Stop();
    arrow.Stop();
}

void DialogueTutorial::Pointer::StartAt(Vec3 localPosition) {
    pulse.Kill();
    if (!object) return;
    object->SetActive(true);
    object->SetLocalPosition(localPosition);
    object->SetLocalScale(Vec3(1));
    pulse = Tweens::Scale(*object, kPulseScale, kPulseSeconds)
                .SetEase(Ease::Linear)
                .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void DialogueTutorial::Pointer::Stop() {
    pulse.Kill();
    BrulUITools::SetActiveSelf(object.Get(), false);
}

DialogueTutorial* DialogueTutorial::Illustrated() {
    return mInstance && mInstance->mTutorial ? mInstance.Get() : nullptr;
}

Vec3 DialogueTutorial::WorldPointToLocal(Vec3 point) const {
    return {Vec2(Owner().InverseTransformPoint(point)), 0};
}

void DialogueTutorial::FadeShade(float alpha) {
    if (mBlackScreen) TweenExtension::DOFade(*mBlackScreen, alpha, kFadeSeconds);
}

void DialogueTutorial::ClearShade() {
    if (!mBlackScreen) return;
    Tweens::Kill(*mBlackScreen);
    mBlackScreen->SetAlpha(kClearAlpha);
}

void DialogueTutorial::ShowCutOut(Vec3 position) {
    const float z = position.z + kCutOutDepthOffset;
    FadeShade(kCutOutAlpha);
    if (BlackFill) BlackFill->SetPosition({0, 0, z});
    if (!mCircleMask) return;
    mCircleMask->SetActive(true);
    mCircleMask->SetPosition({position.x, position.y, z});
}

}  // namespace kw
