/*
 * Turns a touch's place on screen into movement in the world, by casting a camera ray onto a plane
 * fixed at the press. Begin has to come first, as Step measures from the point that Begin or the
 * last successful Step left in mLastPos.
 */
#include "scriptui/drag/DragPlane.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/UiCamera.h"

namespace kw {

void DragPlane::Begin(const SceneObject& object) {
    mNormal = object.Rotation() * Vec3(0, 0, -1);
    mLastPos = UiCamera::LastHitPoint();
    mDragStartOffset = {};
}

void DragPlane::SkipTravelOf(const UiTouch& touch) {
    // A touch now at x 110 that has come 10 is cast from 100 from here on, where the press was.
    mDragStartOffset = touch.totalDelta;
}

std::optional<Vec3> DragPlane::Step(const UiTouch& touch) {
    const Camera* camera = UiCamera::CurrentCamera();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(touch.position - mDragStartOffset);
    const std::optional<float> distance = ray.DistanceToPlane(mLastPos, mNormal);
    // mLastPos stays as it was, so the next hit yields the whole way since the last one.
    if (!distance) return std::nullopt;
    const Vec3 point = ray.At(*distance);
    return point - std::exchange(mLastPos, point);
}

}  // namespace kw
