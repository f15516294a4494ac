#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class Panel;
class Widget;

// The id under which an object's pops, shakes and scripted moves replace each other.
class StringIdForTweenerComponent : public Component {
    KW_TYPE(StringIdForTweenerComponent, Component);

public:
    // Adds the component on first use.
    static const std::string& IdOf(SceneObject& object);

private:
    std::string mStringIdForTweener;
};

// The stock animations of the UI.
namespace TweenExtension {

// Each replaces the running fade of that panel or widget, which is its id.
Tween DOFade(Panel& panel, float endValue, float duration);
Tween DOFade(Widget& widget, float endValue, float duration);

// Of the object's own panel, if it has one. The first completes what has the object's id, and takes that id.
Tween DOFadeFrom(SceneObject& object, float start, float end, float duration);
void DOCrossFade(SceneObject& object, float end, float secondsPerUnit);

// To a local point, on whole units: straight, or in a curve that first swings back. They replace what has the id.
Tween DOMove(SceneObject& object, Vec3 end, float duration);
Tween DOCoinMove(SceneObject& object, Vec3 end, float duration);
// Flies a pooled shape between two world points, and then gives it back to the pool.
Tween DOCoinRoute(SceneObject& shape, Vec3 start, Vec3 end, float duration);
// Replaces the tweens that have the object as their target, and its ScaleTween.
Tween DOScaleFrom(SceneObject& object, Vec3 start, Vec3 end, float duration);
// Stops, or completes, the tweens that have the object's id or the object as their target.
void DOKill(SceneObject& object, bool complete);

// Completes the tweens that have the object as their target first.
Tween DOSpritePunch(SceneObject& object, Vec3 punch, float duration);
// Swells by that factor and settles back, in half a second.
void DOPopScale(SceneObject& object, float scale);
// Both rock the object until its id is killed; the first also hops it, at its parent's origin.
void DOShakePunch(SceneObject& object);
void DOShakeRoundZAxis(SceneObject& object);

}  // namespace TweenExtension
}  // namespace kw
