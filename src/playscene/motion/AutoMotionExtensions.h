#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace kw {

class SceneObject;

// Motions to run as a task or to yield from a routine. Each ends early when its object is destroyed.
namespace AutoMotionExtensions {

// These two first complete every tween of the object.
Routine MoveToGlobal(Ref<SceneObject> object, Vec3 end, float duration, Ease ease);
Routine ScaleTo(Ref<SceneObject> object, Vec3 end, float duration, Ease ease);

// The curves start where the object is at their first step, and run in real time. With `anglePath` the object turns to
// its heading plus `angleDiff` degrees.

// A quadratic curve.
Routine CurveToGlobal(Ref<SceneObject> object, Vec3 point0, Vec3 end, float duration, Curve ease);
// One loop, upwards and back to the start: setting out to the right for `sign` 1 and to the left for -1.
Routine Circle2DToGlobal(Ref<SceneObject> object, float radius, float duration, float sign, Curve ease, bool anglePath,
                         float angleDiff);
// A cubic curve that ends at `p3`.
Routine Bezier4Global(Ref<SceneObject> object, Vec3 p1, Vec3 p2, Vec3 p3, float duration, Curve ease, bool anglePath,
                      float angleDiff);

}  // namespace AutoMotionExtensions
}  // namespace kw
