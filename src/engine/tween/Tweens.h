#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace kw {

class SceneObject;
class SpriteRenderer;

enum class Axis { X, Y, Z };

enum class Turn {
    Shortest,   // to the given orientation, the short way round
    Beyond360,  // from the present angles to the given ones, as numbers: 0 to 720 turns twice
    Relative,   // by the given angles, about the object's own axes
};

enum class PathType { Straight, CatmullRom };

// Makes, finds and runs tweens. Durations are seconds of game time; one of zero or less still completes. The default
// ease is OutQuad.
namespace Tweens {

// These have the object as their target and die silently with it. They play on while it is inactive.
Tween Move(SceneObject& object, Vec3 end, float duration);
Tween Move(SceneObject& object, Axis axis, float end, float duration);
Tween LocalMove(SceneObject& object, Vec3 end, float duration);
Tween LocalMove(SceneObject& object, Axis axis, float end, float duration);
Tween Scale(SceneObject& object, Vec3 end, float duration);
Tween Scale(SceneObject& object, float end, float duration);
Tween Scale(SceneObject& object, Axis axis, float end, float duration);
Tween LocalRotate(SceneObject& object, Vec3 angles, float duration, Turn turn = Turn::Shortest);

// Throws the local position out by `offset` and lets it settle back.
Tween Punch(SceneObject& object, Vec3 offset, float duration);

// From where the object is through a copy of the points; the ease applies to the distance covered.
Tween Path(SceneObject& object, std::span<const Vec3> points, float duration, PathType type);
Tween LocalPath(SceneObject& object, std::span<const Vec3> points, float duration, PathType type);

// Its target is the renderer.
Tween Fade(SpriteRenderer& renderer, float alpha, float duration);

// These have no target, and die silently with `owner`, which is whatever their functions and callbacks capture.
Tween Value(OwnerRef owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween Value(OwnerRef owner, float start, std::function<void(float)> set, float end, float duration);
Sequence NewSequence(OwnerRef owner);

// An object finds the tweens that have it as their id or their target. Tweens that callbacks make meanwhile are spared.
void Kill(std::string_view id);
void Kill(const Object& key);
void Complete(std::string_view id, TweenCallbacks callbacks = TweenCallbacks::Run);
void Complete(const Object& key, TweenCallbacks callbacks = TweenCallbacks::Run);

// For the frame loop.
void Update();
void Shutdown();

// Those that play on their own, for the leak checks of long tests.
std::size_t Count();

}  // namespace Tweens
}  // namespace kw
