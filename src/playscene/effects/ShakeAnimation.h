#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

// Jitters its object, eases it back and then removes itself. To wait for that, hold a Ref:
//
//     while (shake && !shake->mIsShakedCompleted) co_yield kNextFrame;
class ShakeAnimation : public Component {
    KW_TYPE(ShakeAnimation, Component);

public:
    enum class Direction { XY, X, Y };

    // `min` and `max` are the distances below and above the rest position, which a second shake takes over.
    void Shake(float duration, float min, float max, Direction direction);

    // Ends the object's shake, if it has one, in the rest position. For whoever is about to move or measure the object.
    static void Cancel(SceneObject& object);

    bool mIsShakedCompleted = false;

protected:
    void OnDisable() override;

private:
    Routine Jitter(double finishTime, float min, float max, Direction direction);
    void Interrupt();

    // The rest position, while the object is away from it.
    std::optional<Vec3> mLocalPos;
    Tween mEaseBack;
};

}  // namespace kw
