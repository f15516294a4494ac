/*
 * Declares the motions that Motion's timing drives, each holding what it was asked to do beside
 * what it notes when it is prepared. Motion calls Prepare before Distance or Show, and the fields
 * filled there mean nothing earlier. Those that move a scene object share a base that keeps a
 * reference to it and makes it the owner, so the motion counts as dead once the object is gone.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Route.h"

// The motions that change one value. An object outlives its motions' use of it, as it is their owner.
namespace kw {

// A position or the scale of an object.
struct VectorProperty {
    // Both must belong to the same property, as a motion along one axis reads the vector, changes
    // one component and writes it back.
    Vec3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vec3);
};

class ObjectMotion : public Motion {
protected:
    ObjectMotion(SceneObject& object, float duration);

    SceneObject& mObject;
};

// With an axis, the other two are left to others.
class VectorMotion : public ObjectMotion {
public:
    VectorMotion(SceneObject& object, float duration, VectorProperty property, Vec3 end, std::optional<Axis> axis);

protected:
    void Prepare() override;
    float Distance() const override;
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    VectorProperty mProperty;
    Vec3 mStart;
    Vec3 mEnd;
    // Index of the one component to move; empty moves the whole vector.
    std::optional<int> mAxis;
};

class RotationMotion : public ObjectMotion {
public:
    RotationMotion(SceneObject& object, float duration, Vec3 angles, Turn turn);

protected:
    void Prepare() override;
    float Distance() const override;
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    // The goal, or the change itself for a relative turn.
    Vec3 mAngles;
    Turn mTurn;
    Quat mBase;  // the turning happens on top of this
    Vec3 mStartAngles;
    Vec3 mChange;
};

class PunchMotion : public ObjectMotion {
public:
    PunchMotion(SceneObject& object, float duration, Vec3 offset);

protected:
    void Prepare() override { mRest = mObject.LocalPosition(); }
    // Counts the way out and the way back.
    float Distance() const override { return 2 * glm::length(mOffset); }
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    Vec3 mOffset;
    Vec3 mRest;
};

class PathMotion : public ObjectMotion {
public:
    PathMotion(SceneObject& object, float duration, VectorProperty property, std::span<const Vec3> points,
               PathType type);

protected:
    void Prepare() override;
    float Distance() const override { return mRoute->Length(); }
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    VectorProperty mProperty;
    // Kept as given; Prepare adds the object's place to a copy.
    std::vector<Vec3> mPoints;
    PathType mType;
    std::optional<Route> mRoute;
};

// The owner only bounds the lifetime; the value is reached through the two functions.
class ValueMotion : public Motion {
public:
    ValueMotion(OwnerRef owner, float duration, std::function<float()> get, std::function<void(float)> set, float end);

protected:
    void Prepare() override { mStart = mGet(); }
    float Distance() const override { return std::abs(mEnd - mStart); }
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    std::function<float()> mGet;
    std::function<void(float)> mSet;
    float mStart = 0;
    float mEnd;
};

}  // namespace kw
