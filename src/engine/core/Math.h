#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kw {

// The build sets GLM_FORCE_CTOR_INIT: vectors start as zero and quaternions as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Channels run from 0 to 1; alpha is not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

// A linear map followed by a translation.
struct Affine {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    Vec3 origin;

    static Affine From(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Vector(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 Point(Vec3 p) const { return Vector(p) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Vector(inner.x), Vector(inner.y), Vector(inner.z), Point(inner.origin)};
    }
    bool operator==(const Affine&) const = default;
};

// Angles are in degrees and apply about z, then x, then y. Those read back lie in [0, 360).
Quat FromEulerAngles(Vec3 degrees);
Vec3 ToEulerAngles(Quat rotation);

// NaN gives 0.
inline float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.f) : 0.f;
}

// Not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
inline Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// Truncates towards zero and stops at the type's limits; NaN gives 0.
template <std::integral Int>
Int Saturate(double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return Saturate<int>(std::nearbyint(value));
}
inline int FloorToInt(double value) {
    return Saturate<int>(std::floor(value));
}
inline int CeilToInt(double value) {
    return Saturate<int>(std::ceil(value));
}

}  // namespace kw
