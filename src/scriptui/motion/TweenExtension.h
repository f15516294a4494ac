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

// Completes the tweens that have the object as their target first.
Tween DOSpritePunch(SceneObject& object, Vec3 punch, float duration);
// Swells by that factor and settles back, in half a second.
void DOPopScale(SceneObject& object, float scale);
// Both rock the object until its id is killed; the first also hops it, at its parent's origin.
void DOShakePunch(SceneObject& object);
void DOShakeRoundZAxis(SceneObject& object);

}  // namespace TweenExtension
}  // namespace kw
