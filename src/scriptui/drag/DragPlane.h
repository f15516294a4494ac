#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace kw {

class SceneObject;
struct UiTouch;

// Follows a touch across the plane in which it pressed, and tells how far it has moved in the world.
class DragPlane {
public:
    // The plane goes through the point that the press hit, parallel to the object.
    void Begin(const SceneObject& object);

    // Leaves out of all later steps the way that the touch has come so far, so that nothing jumps when a drag is
    // recognised.
    void SkipTravelOf(const UiTouch& touch);

    // The movement since the last step; nothing when the touch's ray misses the plane.
    std::optional<Vec3> Step(const UiTouch& touch);

private:
    Vec3 mNormal{0, 0, -1};
    Vec3 mLastPos;
    Vec2 mDragStartOffset;
};

}  // namespace kw
