#pragma once

#include <cmath>
#include <numbers>

// Sine and cosine of angles in degrees, in single precision.
namespace kw::FPMath {

inline float Sin(float angle) {
    return std::sin(angle * std::numbers::pi_v<float> / 180);
}

inline float Cos(float angle) {
    return std::cos(angle * std::numbers::pi_v<float> / 180);
}

}  // namespace kw::FPMath
