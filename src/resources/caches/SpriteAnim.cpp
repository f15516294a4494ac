/*
 * Plays a clip by placing it in the single state of a shared animator controller and starting that
 * state. PlayAnimation goes through the clip cache, which calls Play at once or when the clip has
 * loaded. The wanted speed is kept in mSpeed, apart from the animator's own, so that Resume can
 * restore it after Pause.
 */
#include "resources/caches/SpriteAnim.h"

#include <filesystem>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"

namespace kw {
namespace {

// All sprite animators share one controller, with one state whose clip each of them overrides.
constexpr std::string_view CONTROLLER_PATH = "SpriteAnimController";
constexpr std::string_view STATE_NAME = "a";

}  // namespace

KW_DEFINE_TYPE(SpriteAnim) {}

void SpriteAnim::OnCreate() {
    mAnimator = Owner().GetOrAddComponent<Animator>();
    mAnimator->SetController(PkgBundleMgr::Load<AnimatorController>(CONTROLLER_PATH));
}

void SpriteAnim::OnDisable() {
    mDeadFade.Kill();
}

bool SpriteAnim::PlayAnimation(std::string_view clipname, float speed) {
    AssetPool_SpriteAnim* clips = AssetPoolManager::SpritesAnimPool();
    return clips && clips->Play(*this, clipname, speed);
}

void SpriteAnim::Play(std::shared_ptr<AnimationClip> clip, float speed) {
    // A null clip leaves the current animation as it is; the clip cache relies on this for queued
    // plays that have no clip.
    if (!clip || !mAnimator) return;
    mCurrAnim = std::move(clip);
    mAnimator->SetEnabled(true);
    mAnimator->SetOverrideClip(mCurrAnim);
    mAnimator->Play(STATE_NAME, 0.f);
    SetSpeed(speed);
    mAnimator->Advance(0);
}

void SpriteAnim::Stop() {
    if (mAnimator) mAnimator->SetEnabled(false);
}

void SpriteAnim::DeadWaitForRecycle(float delay, float fadeTime) {
    mDeadFade.Complete(TweenCallbacks::Skip);
    if (SpriteRenderer* renderer = CahcedSpriteRenderer()) {
        mDeadFade = Tweens::NewSequence(this).Insert(delay, Tweens::Fade(*renderer, 0, fadeTime));
    }
}

bool SpriteAnim::IsPlaying(const AnimationClip* clip) const {
    // Without a clip argument, whichever clip is current counts. The speed is not looked at, so a
    // paused clip can still count as playing.
    return mAnimator && (!clip || clip == mCurrAnim.get()) && mAnimator->NormalizedTime() < 1;
}

bool SpriteAnim::IsPlaying(std::string_view animName) const {
    return mCurrAnim && ClipName() == animName && IsPlaying();
}

bool SpriteAnim::IsPaused() const {
    return mCurrAnim && mAnimator && mAnimator->Speed() == 0;
}

void SpriteAnim::Pause() {
    if (mAnimator) mAnimator->SetSpeed(0);
}

void SpriteAnim::Resume() {
    if (mAnimator) mAnimator->SetSpeed(mSpeed);
}

void SpriteAnim::SetSpeed(float speed) {
    // A negative speed becomes 0, which IsPaused reports as paused. Resume applies the value, so
    // setting a positive speed also ends a pause.
    mSpeed = std::max(0.f, speed);
    Resume();
}

std::string SpriteAnim::ClipName() const {
    // Folder and extension are dropped: "hero/run.anim" gives "run".
    return mCurrAnim ? std::filesystem::path(mCurrAnim->Name()).stem().string() : "";
}

float SpriteAnim::GetTime() const {
    return mCurrAnim && mAnimator ? mAnimator->NormalizedTime() * mCurrAnim->Length() : 0;
}

void SpriteAnim::SetTime(float time) {
    // A time of 0.5 in a clip of length 2 is ratio 0.25. The length test avoids a division by
    // zero.
    if (mCurrAnim && mCurrAnim->Length() > 0) SetNormalizedTime(time / mCurrAnim->Length());
}

void SpriteAnim::SetNormalizedTime(float ratio) {
    // A looping clip wraps, so 2.25 becomes 0.25 and -0.25 becomes 0.75; any other clip is
    // clamped, so 1.5 becomes 1.
    if (mCurrAnim && mAnimator)
        mAnimator->Play(STATE_NAME, mCurrAnim->IsLooping() ? glm::fract(ratio) : Clamp01(ratio));
}

SpriteRenderer* SpriteAnim::CahcedSpriteRenderer() const {
    return Owner().GetComponent<SpriteRenderer>();
}

}  // namespace kw
