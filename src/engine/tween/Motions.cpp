/*
 * Moves positions, scales, rotations and single numbers for the shared timing. Prepare reads the
 * start from the object or the getter, and Show works out the value for an eased fraction and
 * writes it back. Prepare can run more than once before the first Show, so each one derives its
 * start afresh and leaves the given inputs as they were.
 */
#include "engine/tween/Motions.h"

#include <utility>

namespace kw {
namespace {

// Lands on the end value exactly, which a plain interpolation can miss by a bit.
template <class T>
T Between(const T& start, const T& end, float fraction) {
    return fraction == 1 ? end : Lerp(start, end, fraction);
}

template <class T>
T Snapped(const T& value, const Motion::Settings& settings) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return settings.snapping ? glm::roundEven(value) : value;
}

}  // namespace

ObjectMotion::ObjectMotion(SceneObject& object, float duration) : Motion(object, duration), mObject(object) {
    mSettings.target = object.InstanceId();
}

VectorMotion::VectorMotion(SceneObject& object, float duration, VectorProperty property, Vec3 end,
                           std::optional<Axis> axis)
    : ObjectMotion(object, duration), mProperty(property), mEnd(end) {
    if (axis) mAxis = static_cast<int>(*axis);
}

void VectorMotion::Prepare() {
    mStart = std::invoke(mProperty.get, mObject);
}

float VectorMotion::Distance() const {
    return mAxis ? std::abs(mEnd[*mAxis] - mStart[*mAxis]) : glm::distance(mStart, mEnd);
}

void VectorMotion::Show(float fraction, TweenCallbacks) {
    Vec3 value = Snapped(Between(mStart, mEnd, fraction), mSettings);
    if (mAxis) {
        const float moved = value[*mAxis];
        // Reads the other two components as they are now, not as they were at the start, so that
        // motions of other axes can run at the same time.
        value = std::invoke(mProperty.get, mObject);
        value[*mAxis] = moved;
    }
    std::invoke(mProperty.set, mObject, value);
}

RotationMotion::RotationMotion(SceneObject& object, float duration, Vec3 angles, Turn turn)
    : ObjectMotion(object, duration), mAngles(angles), mTurn(turn) {}

void RotationMotion::Prepare() {
    // The given angles are the change itself here, applied on top of the rotation found now.
    if (mTurn == Turn::Relative) {
        mBase = mObject.LocalRotation();
        mChange = mAngles;
        return;
    }
    constexpr float kFullTurn = 360;
    mStartAngles = mObject.LocalEulerAngles();
    mChange = mAngles - mStartAngles;
    // Takes off whole turns on each axis: from 350 to 10 the change of -340 becomes 20.
    if (mTurn == Turn::Shortest) mChange -= kFullTurn * glm::round(mChange / kFullTurn);
}

float RotationMotion::Distance() const {
    return glm::length(mChange);
}

void RotationMotion::Show(float fraction, TweenCallbacks) {
    mObject.SetLocalRotation(mBase * FromEulerAngles(mStartAngles + mChange * fraction));
}

PunchMotion::PunchMotion(SceneObject& object, float duration, Vec3 offset)
    : ObjectMotion(object, duration), mOffset(offset) {
    // Show shapes the motion itself, so the usual default ease would bend it twice.
    mSettings.ease = Ease::Linear;
}

void PunchMotion::Show(float fraction, TweenCallbacks) {
    constexpr float kPeak = 1.f / 3;  // going out is quicker than settling
    // Both branches give 1 at the peak, so the two parts meet; at 0 and 1 the reach is 0 and the
    // object is at rest.
    const float reach = fraction < kPeak ? Evaluate(Ease::OutQuad, fraction / kPeak)
                                         : Evaluate(Ease::InOutQuad, (1 - fraction) / (1 - kPeak));
    mObject.SetLocalPosition(Snapped(mRest + mOffset * reach, mSettings));
}

PathMotion::PathMotion(SceneObject& object, float duration, VectorProperty property, std::span<const Vec3> points,
                       PathType type)
    : ObjectMotion(object, duration), mProperty(property), mPoints(points.begin(), points.end()), mType(type) {}

void PathMotion::Prepare() {
    constexpr float kSamePlace = 1e-4f;
    const Vec3 start = std::invoke(mProperty.get, mObject);
    std::vector<Vec3> points = mPoints;
    // Makes the route begin where the object is, without a stretch of next to no length when the
    // first point is already there. It also gives Route the point it needs when the list is empty.
    if (points.empty() || glm::distance(start, points.front()) > kSamePlace) points.insert(points.begin(), start);
    mRoute.emplace(std::move(points), mType);
}

void PathMotion::Show(float fraction, TweenCallbacks) {
    std::invoke(mProperty.set, mObject, Snapped(mRoute->PointAt(fraction), mSettings));
}

ValueMotion::ValueMotion(OwnerRef owner, float duration, std::function<float()> get, std::function<void(float)> set,
                         float end)
    : Motion(owner, duration), mGet(std::move(get)), mSet(std::move(set)), mEnd(end) {}

void ValueMotion::Show(float fraction, TweenCallbacks) {
    mSet(Snapped(Between(mStart, mEnd, fraction), mSettings));
}

}  // namespace kw
