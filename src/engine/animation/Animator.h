#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Pose.h"
#include "engine/core/Text.h"
#include "engine/scene/Component.h"

namespace kw {

// Plays the states of a controller on its object and that object's descendants, in game time, after the frame's tweens
// and routines. It touches only what its current state animates, and puts that back when it leaves the state.
// Disabling it freezes the picture; deactivating its object while it runs rebinds it.
class Animator : public Component {
    KW_TYPE(Animator, Component);

public:
    // Of a state's name, written plainly or as "Base Layer.name".
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& Controller() const { return mController; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Stands in for the clip of the default state, on this animator only.
    void SetOverrideClip(std::shared_ptr<AnimationClip> clip);

    // Enters a state, which shows from the next advance. Without a time it starts from its beginning, unless it is
    // the current state and still running. An unknown state is a warning.
    void Play(int stateHash, std::optional<float> normalizedTime = std::nullopt);
    void Play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);

    // Moves on and shows the result at once, even while disabled; 0 shows the present frame.
    void Advance(float seconds);

    // Puts back all animated values, clears the parameters and returns to the default state.
    void Rebind();

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    bool IsInState(std::string_view state) const;

    // The length in seconds of the current state's clip, and how many times it has been played, so above 1 past its
    // end.
    float StateLength() const;
    float NormalizedTime() const;

    // Parameters take effect at the next advance, which clears all triggers. An integer that no state asks about is
    // remembered all the same; such a trigger is ignored.
    bool HasParameter(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    const std::shared_ptr<AnimationClip>& ClipOf(std::size_t state) const;
    void Enter(std::size_t state, float blend);
    bool Holds(const AnimatorController::Condition& condition) const;
    void FollowParameters();
    void SendEvents(const AnimationClip& clip, double from, double to);

    std::shared_ptr<AnimatorController> mController;
    std::shared_ptr<AnimationClip> mOverrideClip;
    TextMap<int> mParameters;
    Pose mPose;
    std::size_t mState = 0;
    double mTime = 0;
    float mSpeed = 1;
    std::uint32_t mEntryCount = 0;  // tells that an event's handler has entered another state
    bool mJustEntered = true;
    bool mParametersChanged = false;
};

}  // namespace kw
