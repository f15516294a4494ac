/*
 * Moves, scales or steers an object over time, in two ways. Straight moves and scalings hand one
 * tween to the engine and wait for it. Curved motions build a function from start and fraction to
 * a position, which Follow evaluates once a frame. Object references are tested before use, since
 * the object can be destroyed while a routine waits.
 */
#include "playscene/motion/AutoMotionExtensions.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/FPMath.h"

namespace kw::AutoMotionExtensions {
namespace {

using MakeTween = Tween (*)(SceneObject&, Vec3, float);
// The position at a fraction of the way from `start`.
using Path = std::function<Vec3(Vec3 start, float fraction)>;

Routine PlayAlone(Ref<SceneObject> object, MakeTween makeTween, Vec3 end, float duration, Ease ease) {
    if (!object) co_return;
    // Earlier tweens are finished first, so that none of them goes on writing to the object beside
    // the new one.
    Tweens::Complete(*object);
    const Tween tween = makeTween(*object, end, duration).SetEase(ease);
    co_yield tween;
}

Routine Follow(Ref<SceneObject> object, Path path, float duration, Curve ease, std::optional<float> angleDiff) {
    if (!object) co_return;
    const Vec3 start = object->Position();
    for (float elapsed = 0; elapsed < duration;) {
        // The clamp makes the last step evaluate the curve at exactly 1: with a duration of 0.1
        // and frames of 0.04, elapsed runs 0.04, 0.08, 0.1. A duration of 0 skips the loop, and
        // with it the division, and goes straight to the end.
        elapsed = std::min(elapsed + Time::UnscaledDelta(), duration);
        const Vec3 position = path(start, ease.Evaluate(elapsed / duration));
        const Vec3 step = position - object->Position();
        object->SetPosition(position);
        // The heading is that of the step just made, so it needs the position from before the
        // move. A step straight up is 90 degrees, and an angleDiff of -90 then leaves the object
        // unturned.
        if (angleDiff) object->SetEulerAngles({0, 0, glm::degrees(std::atan2(step.y, step.x)) + *angleDiff});
        co_yield kNextFrame;
        if (!object) co_return;
    }
    // Ends exactly on the path's end, even if the ease curve does not finish at 1.
    object->SetPosition(path(start, 1));
}

// The weights add up to 1; at u = 0.5 they are 0.25, 0.5 and 0.25.
Vec3 Quadratic(Vec3 start, Vec3 control, Vec3 end, float u) {
    return (1 - u) * (1 - u) * start + 2 * u * (1 - u) * control + u * u * end;
}

std::optional<float> HeadingOffset(bool anglePath, float angleDiff) {
    return anglePath ? std::optional(angleDiff) : std::nullopt;
}

}  // namespace

Routine MoveToGlobal(Ref<SceneObject> object, Vec3 end, float duration, Ease ease) {
    return PlayAlone(object, Tweens::Move, end, duration, ease);
}

Routine ScaleTo(Ref<SceneObject> object, Vec3 end, float duration, Ease ease) {
    return PlayAlone(object, Tweens::Scale, end, duration, ease);
}

Routine CurveToGlobal(Ref<SceneObject> object, Vec3 point0, Vec3 end, float duration, Curve ease) {
    const Path path = [=](Vec3 start, float u) { return Quadratic(start, point0, end, u); };
    return Follow(object, path, duration, std::move(ease), std::nullopt);
}

Routine Circle2DToGlobal(Ref<SceneObject> object, float radius, float duration, float sign, Curve ease, bool anglePath,
                         float angleDiff) {
    const Path path = [=](Vec3 start, float u) {
        // The wrap turns a fraction of 1 into angle 0, so the loop closes exactly on its start. At
        // 0.25 the offset is one radius sideways and one up; at 0.5 it is two radii up.
        const float angle = std::fmod(u, 1.f) * 360;
        return start + radius * Vec3(FPMath::Sin(angle) * sign, 1 - FPMath::Cos(angle), 0);
    };
    return Follow(object, path, duration, std::move(ease), HeadingOffset(anglePath, angleDiff));
}

Routine Bezier4Global(Ref<SceneObject> object, Vec3 p1, Vec3 p2, Vec3 p3, float duration, Curve ease, bool anglePath,
                      float angleDiff) {
    const Path path = [=](Vec3 start, float u) {
        // Blending two quadratics that share p1 and p2 gives the cubic. At u = 0.5 the four points
        // weigh 1/8, 3/8, 3/8 and 1/8.
        return (1 - u) * Quadratic(start, p1, p2, u) + u * Quadratic(p1, p2, p3, u);
    };
    return Follow(object, path, duration, std::move(ease), HeadingOffset(anglePath, angleDiff));
}

}  // namespace kw::AutoMotionExtensions
