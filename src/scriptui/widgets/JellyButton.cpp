/*
 * Turns pointer events into one of four states and hands each change to an animator as a trigger.
 * Events pass through React, which drops them while the button is not interactable, and then
 * DoStateTransition, which ignores a repeated state. SetInteractable, Start and OnDisable call
 * DoStateTransition directly, since React would refuse them once the collider is off.
 */
#include "scriptui/widgets/JellyButton.h"

#include <array>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/events/UiCamera.h"
#include "scriptui/widgets/InteractableComponent.h"

namespace kw {
namespace {

// By state.
constexpr std::array<std::string_view, 4> kTriggers{"Normal", "Highlighted", "Pressed", "Disabled"};

}  // namespace

KW_DEFINE_TYPE(JellyButton) {}

bool JellyButton::IsInteractable() const {
    const Collider* collider = IsEnabled() ? FindCollider(Owner()) : nullptr;
    return collider && collider->IsEnabled();
}

void JellyButton::SetInteractable(bool interactable) {
    if (Collider* collider = FindCollider(Owner())) {
        collider->SetEnabled(interactable);
    } else {
        SetEnabled(interactable);
    }
    OnInit();
    DoStateTransition(interactable ? JellyState::Normal : JellyState::Disabled);
}

void JellyButton::OnHover(bool isOver) {
    React(isOver ? JellyState::Hover : JellyState::Normal);
}

void JellyButton::OnPress(bool pressed) {
    const UiTouch* touch = UiCamera::CurrentTouch();
    if (!touch) return;
    if (pressed) {
        React(JellyState::Pressed);
    } else {
        // A release goes back to Hover only while the pointer is still on this object; a finger
        // that slid off gives Normal.
        OnHover(touch->current == &Owner() && UiCamera::IsHighlighted(Owner()));
    }
}

void JellyButton::OnEnable() {
    if (mInitialised) OnHover(UiCamera::IsHighlighted(Owner()));

    const UiTouch* touch = UiCamera::CurrentTouch();
    if (!touch) return;
    if (touch->pressed == &Owner()) {
        OnPress(true);
    } else if (touch->current == &Owner()) {
        OnHover(true);
    }
}

void JellyButton::Start() {
    OnInit();
    if (!IsInteractable()) DoStateTransition(JellyState::Disabled);
}

void JellyButton::OnDisable() {
    if (!mInitialised || mState == JellyState::Normal) return;
    DoStateTransition(JellyState::Normal);
    if (auto* tween = Owner().GetComponent<ScaleTween>()) {
        // A tween stopped midway would leave the button at an in-between size, so the scale noted
        // by OnInit is put back.
        tween->SetValue(mScale);
        tween->SetEnabled(false);
    }
}

void JellyButton::OnInit() {
    if (mInitialised) return;
    mInitialised = true;
    // Runs once, so that the scale is the resting one and not one taken during a later animation.
    mAnimator = Owner().GetComponentInChildren<Animator>();
    mScale = Owner().LocalScale();
}

void JellyButton::React(JellyState state) {
    if (!IsInteractable()) return;
    OnInit();
    DoStateTransition(state);
}

void JellyButton::DoStateTransition(JellyState state) {
    if (!Owner().IsActive() || state == mState) return;
    mState = state;

    // Not `IsActiveAndEnabled`, which is still false while the frame above runs its `OnLoad`.
    if (!mAnimator || !mAnimator->IsEnabled() || !mAnimator->Owner().IsActive()) return;
    // A trigger still pending from an earlier state would otherwise compete with the new one. The
    // state is the index: Hover is 1 and sets "Highlighted".
    for (const std::string_view trigger : kTriggers) mAnimator->ResetTrigger(trigger);
    mAnimator->SetTrigger(kTriggers.at(static_cast<std::size_t>(state)));
}

}  // namespace kw
