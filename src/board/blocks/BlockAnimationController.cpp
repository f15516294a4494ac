/*
 * Switches between animation states by writing one integer parameter, which also serves as the
 * record of the current state. Starting a state turns the animator on, and stopping turns it off
 * after a delay.
 */
#include "board/blocks/BlockAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr std::string_view kStateParameter = "STATE";
constexpr float kSecondsToReachIdle = 1;

}  // namespace

KW_DEFINE_TYPE(BlockAnimationController) {
    type.Message("StopAnimation", &BlockAnimationController::StopAnimation);
}

void BlockAnimationController::StopAnimation() {
    if (!TryEnter(State::Idle)) return;
    mBlockAnimator->Play("Idle");
    CallLater(kSecondsToReachIdle, [this] { StopForBlockAnimator(); });
}

void BlockAnimationController::StopForBlockAnimator() {
    if (mBlockAnimator) mBlockAnimator->SetEnabled(false);
}

void BlockAnimationController::OnCreate() {
    mBlockAnimator = Owner().GetComponent<Animator>();
}

bool BlockAnimationController::TryEnter(State state) {
    const int value = static_cast<int>(state);
    // Asking for the current state is refused, so repeated calls neither restart a clip nor
    // postpone the switch-off.
    if (!IsActiveAndEnabled() || !mBlockAnimator || mBlockAnimator->GetInteger(kStateParameter) == value) return false;
    mBlockAnimator->SetInteger(kStateParameter, value);
    return true;
}

void BlockAnimationController::StartIfNotStarted(State state) {
    if (!TryEnter(state)) return;
    // A switch-off still pending from StopAnimation would freeze the new clip partway.
    CancelDelayedCalls();
    mBlockAnimator->SetEnabled(true);
}

}  // namespace kw
