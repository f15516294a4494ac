#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "foundation/TaskCoroutine.h"

namespace kw {

class Animator;

// The banner that greets a win. Its object has an animator with the state "Plumtwist", and the banner as the child
// "Spine".
class WonLogoAnimation : public Component {
    KW_TYPE(WonLogoAnimation, Component);

public:
    using Action = std::function<void()>;

    // `onAnimationLoaded` comes when the banner has gone. `onComplete` comes a moment later, or when the show is
    // stopped.
    void StartWonLogo(Action onAnimationLoaded, Action onComplete);
    void SkipAnimation();

protected:
    void OnCreate() override;
    void OnDisable() override { SkipAnimation(); }

private:
    Routine Show(Action onAnimationLoaded);

    Ref<Animator> mWonLogoAnimator;
    Ref<SceneObject> mWonLogoSpine;
    TaskCoroutine mWonCoroutine;
};

}  // namespace kw
