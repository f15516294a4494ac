#pragma once

#include <cstdlib>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/Image.h"

namespace kw {

// Matches a pixel whose channels are each within `tolerance` of 0xRRGGBB and the alpha.
MATCHER_P3(IsRgba, rgb, alpha, tolerance, fmt::format("is #{:06x} with alpha {}", rgb, alpha)) {
    const Rgba8 pixel = arg;
    *result_listener << fmt::format("which is #{:02x}{:02x}{:02x} with alpha {}", pixel.r, pixel.g, pixel.b, pixel.a);
    const auto near = [&](int channel, int wanted) { return std::abs(channel - (wanted & 0xFF)) <= tolerance; };
    return near(pixel.r, rgb >> 16) && near(pixel.g, rgb >> 8) && near(pixel.b, rgb) && near(pixel.a, alpha);
}

// EXPECT_THAT(Screenshot().At(10, 20), IsColor(0xff0000));
inline auto IsColor(int rgb, int tolerance = 2) {
    return IsRgba(rgb, 255, tolerance);
}

}  // namespace kw
