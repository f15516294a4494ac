/*
 * Turns an object from two drivers that share one speed: the routines that Play starts, and Update
 * after PlayUpdate. A routine and this component share a pause slot, through which Wait reaches
 * the newest routine alone.
 */
#include "scriptui/motion/Rotate2DComponent.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace kw {

void RotateAboutView(SceneObject& object, float degrees) {
    // Endless spinning would otherwise let rounding errors grow into a change of scale.
    object.SetLocalRotation(glm::normalize(object.LocalRotation() * FromEulerAngles({0, 0, degrees})));
}

KW_DEFINE_TYPE(Rotate2DComponent) {}

void Rotate2DComponent::Play(float speed) {
    mAngleSpeed = speed;
    mTurnsInUpdate = false;
    mLastRoutinePause = std::make_shared<std::optional<Pause>>();
    StartRoutine(Spin(mLastRoutinePause));
}

void Rotate2DComponent::PlayUpdate(float speed) {
    mAngleSpeed = speed;
    mTurnsInUpdate = true;
    StopAllRoutines();
}

void Rotate2DComponent::Wait(float seconds) {
    // The start is taken here, so the time until the routine notices counts too; 1.5 seconds
    // become 1500 ticks.
    if (mLastRoutinePause) *mLastRoutinePause = Pause{Time::TickCount(), Saturate<int>(seconds * 1000)};
}

void Rotate2DComponent::Stop() {
    mTurnsInUpdate = false;
    StopAllRoutines();
}

void Rotate2DComponent::Update() {
    if (mTurnsInUpdate) RotatePerFrame();
}

Routine Rotate2DComponent::Spin(PendingPause pending) {
    while (true) {
        const std::optional<Pause> pause = std::exchange(*pending, std::nullopt);
        if (pause) {
            while (Time::TicksSince(pause->start) < pause->milliseconds) co_yield kNextFrame;
        } else {
            RotatePerFrame();
            co_yield kNextFrame;
        }
        // Without a pause, this step and the one at the top of the next pass fall in the same
        // frame.
        RotatePerFrame();
    }
}

void Rotate2DComponent::RotatePerFrame() {
    RotateAboutView(Owner(), mAngleSpeed * Time::SmoothDelta());
}

}  // namespace kw
