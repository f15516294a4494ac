/*
 * A single coroutine, Show, plays the banner; StartWonLogo restarts it, and SkipAnimation, which
 * is also registered as a message, stops it and hides the banner. Show itself calls
 * `onAnimationLoaded`, so a show stopped before that point never does. `onComplete` hangs on the
 * coroutine's finished event instead.
 */
#include "playscene/win/WonLogoAnimation.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUITools.h"
#include "playscene/BoardUiPuzzle.h"

namespace kw {
namespace {

constexpr int kLogoSound = 671;
constexpr float kShowSeconds = 2.25f;
constexpr float kLingerSeconds = 0.35f;

}  // namespace

KW_DEFINE_TYPE(WonLogoAnimation) {
    type.Message("SkipAnimation", &WonLogoAnimation::SkipAnimation);
}

void WonLogoAnimation::StartWonLogo(Action onAnimationLoaded, Action onComplete) {
    mWonCoroutine.Stop();
    if (mWonLogoSpine) {
        mWonLogoSpine->SetLocalPosition(Vec3(0));
        // At zero scale the banner cannot be seen during the frame that Show waits before playing.
        mWonLogoSpine->SetLocalScale(Vec3(0));
    }
    mWonCoroutine = TaskCoroutine(Show(std::move(onAnimationLoaded)));
    if (onComplete)
        mWonCoroutine.OnFinishedEvents().Subscribe([onComplete = std::move(onComplete)](bool) { onComplete(); });
}

void WonLogoAnimation::SkipAnimation() {
    mWonCoroutine.Stop();
    BrulUITools::SetActiveSelf(mWonLogoSpine.Get(), false);
}

void WonLogoAnimation::OnCreate() {
    mWonLogoAnimator = Owner().GetComponent<Animator>();
    mWonLogoSpine = Owner().Find("Spine");
}

Routine WonLogoAnimation::Show(Action onAnimationLoaded) {
    if (BoardUiPuzzle::main) BrulUITools::SetActiveSelf(BoardUiPuzzle::main->RibbonControl.Get(), true);
    co_yield kNextFrame;

    // Without an animator or a banner nothing is played, but the callbacks still come, so a caller
    // waiting for them is not stuck.
    if (mWonLogoAnimator && mWonLogoSpine) {
        mWonLogoSpine->SetActive(true);
        AudioSourceMgr::PlaySound(kLogoSound);
        mWonLogoAnimator->Play("Plumtwist", 0);
        co_yield Seconds(kShowSeconds);
        mWonLogoSpine->SetActive(false);
    }
    if (onAnimationLoaded) onAnimationLoaded();
    co_yield Seconds(kLingerSeconds);
}

}  // namespace kw
