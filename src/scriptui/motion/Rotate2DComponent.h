#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"

namespace kw {

// Turns the object about its own z axis, in degrees.
void RotateAboutView(SceneObject& object, float degrees);

// Spins its object at a steady speed. Speeds are degrees a second, for one step a frame.
class Rotate2DComponent : public Component {
    KW_TYPE(Rotate2DComponent, Component);

public:
    // Adds a routine, which makes two steps a frame, to those that run already.
    void Play(float speed);
    // Ends the routines and makes one step a frame.
    void PlayUpdate(float speed);
    // Pauses the routine that was added last, in real time.
    void Wait(float seconds);
    void Stop();

protected:
    void Update() override;

private:
    struct Pause {
        std::int32_t start;
        int milliseconds;
    };
    using PendingPause = std::shared_ptr<std::optional<Pause>>;

    Routine Spin(PendingPause pending);
    void RotatePerFrame();

    float mAngleSpeed = 0;
    bool mTurnsInUpdate = false;
    PendingPause mLastRoutinePause;
};

}  // namespace kw
