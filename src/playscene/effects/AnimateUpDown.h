#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

// Bobs its object while it is enabled: twice in a row, then a pause of twice the delay. Fields: offset, p_duration,
// p_delay.
class AnimateUpDown : public Component {
    KW_TYPE(AnimateUpDown, Component);

public:
    // Bobs the object about the place where it is now, adding the component if need be.
    static void Create(SceneObject& object, float duration, float delay, Vec3 offset);
    static void Stop(SceneObject& object);

    void StartAnimation();
    // Puts the object back in its rest position.
    void StopAnimation();
    // The object's present position becomes its rest position.
    void ResetOrgPosition();

    Vec3 offset{0, 2, 0};
    // Of the way up, and of the way down.
    float p_duration = 0.42f;
    float p_delay = 0.5f;

protected:
    void OnCreate() override { ResetOrgPosition(); }
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    // Scripts can reach the component before its object was ever active.
    std::optional<Vec3> orgPosition;
    Tween mSequence;
};

}  // namespace kw
