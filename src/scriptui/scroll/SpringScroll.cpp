/*
 * Eases mLastPos from zero towards the target and passes the view only the difference made in each
 * frame, so other moves of the content add to the spring instead of being overwritten.
 */
#include "scriptui/scroll/SpringScroll.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "scriptui/scroll/KeshUIScrollView.h"
#include "scriptui/scroll/SpringMath.h"

namespace kw {
namespace {

constexpr float kThreshold = 0.005f;

}  // namespace

KW_DEFINE_TYPE(SpringScroll) {
    type.Field("target", &SpringScroll::target);
    type.Field("strength", &SpringScroll::strength);
}

SpringScroll& SpringScroll::Begin(SceneObject& view, Vec3 offset, float strength) {
    SpringScroll& spring = view.GetOrAddComponent<SpringScroll>();
    spring.target = offset;
    spring.strength = strength;
    spring.mLastPos = {};
    spring.SetEnabled(true);
    return spring;
}

void SpringScroll::Update() {
    KeshUIScrollView* view = Owner().GetComponent<KeshUIScrollView>();
    if (!view) return SetEnabled(false);

    const Vec3 before = mLastPos;
    // At strength 13 a frame of 16 ms leaves 0.987 to the power of 16, about 0.81, so an offset of
    // 100 starts with a step of about 19.
    mLastPos = SpringMath::Approach(mLastPos, target, strength, Time::UnscaledDelta());
    const Vec3 step = mLastPos - before;

    // Before the step, whose callbacks may begin the spring anew.
    const bool hasArrived = glm::distance(mLastPos, target) <= kThreshold;
    if (hasArrived) SetEnabled(false);
    if (!hasArrived && glm::length(step) <= kThreshold) return;
    // On arrival the driver is told even if the last step made no whole unit.
    if (view->MoveRelative(step) || hasArrived) view->SpringDrag();
}

}  // namespace kw
