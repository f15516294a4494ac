#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {

class Animator;

// Shows what the pointer does to a button through the first animator on or under it, with the triggers "Normal",
// "Highlighted", "Pressed" and "Disabled". The click itself is for others to handle.
class JellyButton : public Component, public WidgetEvents {
    KW_TYPE(JellyButton, Component);

public:
    // That is, whether its collider is enabled.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    void OnHover(bool isOver) override;
    void OnPress(bool pressed) override;
    void OnDragOver() override { React(JellyState::Pressed); }
    void OnDragOut() override { React(JellyState::Normal); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    enum class JellyState { Normal, Hover, Pressed, Disabled };

    void OnInit();
    void React(JellyState state);
    void DoStateTransition(JellyState state);

    bool mInitialised = false;
    JellyState mState = JellyState::Normal;
    Vec3 mScale{1};
    Ref<Animator> mAnimator;
};

}  // namespace kw
