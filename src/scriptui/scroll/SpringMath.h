#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

// Springs that advance in whole milliseconds, so that they feel the same at every frame rate.
namespace kw::SpringMath {

// The share of a distance or a velocity that is left after a frame, which counts as one second at most.
inline float Remainder(float strength, float deltaTime) {
    return std::pow(1 - strength * 0.001f, static_cast<float>(RoundToInt(std::min(deltaTime, 1.f) * 1000)));
}

template <class T>
T Approach(const T& from, const T& to, float strength, float deltaTime) {
    return Lerp(to, from, Remainder(strength, deltaTime));
}

// Slows a velocity, which is given per sixtieth of a second, and returns the distance covered meanwhile.
inline Vec3 Dampen(Vec3& velocity, float strength, float deltaTime) {
    constexpr float kSixtiethsPerMillisecond = 0.06f;
    const float remainder = Remainder(strength, deltaTime);
    const Vec3 covered = velocity * ((remainder - 1) / std::log(1 - strength * 0.001f) * kSixtiethsPerMillisecond);
    velocity *= remainder;
    return covered;
}

}  // namespace kw::SpringMath
