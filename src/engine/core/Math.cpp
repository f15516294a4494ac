#include "engine/core/Math.h"

#include <cstring>

namespace kw {
namespace {

float WrappedDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    const float wrapped = degrees < 0 ? degrees + 360 : degrees;
    return wrapped < 360 ? wrapped : 0;
}

}  // namespace

Affine Affine::From(Vec3 position, Quat rotation, Vec3 scale) {
    // Most objects are not turned. The matrix of a quaternion that is exactly the unit one, zeros of either sign
    // excluded, has exactly these axes, so the same products follow to the same bits.
    const Quat unit;
    if (std::memcmp(&rotation, &unit, sizeof unit) == 0) {
        return {Vec3(1, 0, 0) * scale.x, Vec3(0, 1, 0) * scale.y, Vec3(0, 0, 1) * scale.z, position};
    }
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z, position};
}

Quat FromEulerAngles(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    const Quat roll = glm::angleAxis(angles.z, Vec3(0, 0, 1));
    if (angles.x == 0 && angles.y == 0) return roll;
    return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) * roll;
}

Vec3 ToEulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float sinPitch = std::clamp(-axes[2].y, -1.f, 1.f);
    const float pitch = WrappedDegrees(std::asin(sinPitch));

    // Pitched straight up or down, yaw and roll turn about one axis: all of the turn counts as yaw.
    if (std::abs(sinPitch) > 0.99999f) return {pitch, WrappedDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {pitch, WrappedDegrees(std::atan2(axes[2].x, axes[2].z)), WrappedDegrees(std::atan2(axes[0].y, axes[1].y))};
}

}  // namespace kw
