#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class AnimationClip;
class Animator;
class AssetCacheEntry;
class SpriteRenderer;

// Plays one clip at a time on the sprite renderer of its object, through the animator that it finds or adds there.
class SpriteAnim : public Component {
    KW_TYPE(SpriteAnim, Component);

public:
    // Sets the animator kind, under which its clips are cached.
    void Init(int customerId) { mSpriteAnimIdForPool = customerId; }

    // Plays "SpritesList/" + `clipname`, now or once it has loaded. False when there is no such clip.
    bool PlayAnimation(std::string_view clipname, float speed = 1);
    bool HaveAnimationRequest() const { return !mRequestsList.empty(); }

    // Shows the first frame at once.
    void Play(std::shared_ptr<AnimationClip> clip, float speed = 1);

    // The sprite stays on its frame.
    void Stop();

    // After `delay`, fades the sprite out over `fadeTime`. Disabling the component stops the fade where it is.
    void DeadWaitForRecycle(float delay, float fadeTime);

    bool IsPlaying(const AnimationClip* clip = nullptr) const;
    bool IsPlaying(std::string_view animName) const;
    bool IsPaused() const;
    void Pause();
    void Resume();
    float GetSpeed() const { return mSpeed; }
    void SetSpeed(float speed);

    const std::shared_ptr<AnimationClip>& GetCurrentAnimation() const { return mCurrAnim; }
    std::string ClipName() const;
    float GetTime() const;
    void SetTime(float time);
    void SetNormalizedTime(float ratio);

    SpriteRenderer* CahcedSpriteRenderer() const;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    friend class AssetPool_SpriteAnim;

    struct QueuedPlay {
        std::shared_ptr<AssetCacheEntry> cache;
        float speed;
    };

    std::vector<QueuedPlay> mRequestsList;
    Ref<Animator> mAnimator;
    std::shared_ptr<AnimationClip> mCurrAnim;
    float mSpeed = 1;
    int mSpriteAnimIdForPool = 0;
    Tween mDeadFade;
};

}  // namespace kw
