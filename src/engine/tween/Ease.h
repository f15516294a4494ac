#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kw {

// The pace of a motion over its duration. Unset stands for the default, OutQuad.
// clang-format off
enum class Ease : std::uint8_t {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Makes a Back ease swing a tenth of the way past its end.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Maps the elapsed fraction to the fraction of the way: exactly 0 at 0 and exactly 1 at 1.
// A Back ease swings further with a larger `overshoot`. A Flash ease sweeps there, back and there again, returning
// once for each whole unit of `overshoot`; with 0 it is a single sweep.
float Evaluate(Ease ease, float fraction, float overshoot = kDefaultOvershoot);

// Finds an ease by its name, without regard to case.
std::optional<Ease> FindEase(std::string_view name);

}  // namespace kw
