#pragma once

#include "engine/scene/Component.h"

namespace kw {

class Animator;

// Drives the animator on its object through the integer parameter "STATE". The animator needs a state "Idle", and is
// switched off while idle, so that a resting item costs nothing. While this is not active and enabled, nothing starts.
class BlockAnimationController : public Component {
    KW_TYPE(BlockAnimationController, Component);

public:
    void StartHintAnimation() { StartIfNotStarted(State::Hint); }
    void StartBlockShakeAnimation() { StartIfNotStarted(State::BlockShake); }
    void StartWrongMoveAnimation() { StartIfNotStarted(State::WrongMove); }
    void StartCrashSwingAnimation() { StartIfNotStarted(State::CrashSwing); }
    void StartPuppetToyAnimation() { StartIfNotStarted(State::PuppetToy); }
    void StartBottleToyAnimation() { StartIfNotStarted(State::BottleToy); }

    // Back to "Idle". Also a message: a clip that plays once sends it as it ends, so that it can be started again.
    void StopAnimation();
    // Freezes the picture at once.
    void StopForBlockAnimator();

protected:
    void OnCreate() override;

private:
    enum class State {
        Idle = 0,
        Hint = 1,
        BlockShake = 5,
        WrongMove = 7,
        CrashSwing = 8,
        PuppetToy = 10,
        BottleToy = 11
    };

    bool TryEnter(State state);
    void StartIfNotStarted(State state);

    Ref<Animator> mBlockAnimator;
};

}  // namespace kw
