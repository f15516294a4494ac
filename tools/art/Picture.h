#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace kw {

// RGBA texels with straight alpha, top row first.
struct Raster {
    using Texel = std::array<std::uint8_t, 4>;

    int width = 0;
    int height = 0;
    std::vector<Texel> texels;

    Texel& At(int x, int y) { return texels[static_cast<std::size_t>(y) * width + x]; }
    const Texel& At(int x, int y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};

// The margins of a nine-sliced picture that do not stretch, in texels.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One rasterised drawing: a texture of its own, or a sprite on its way into an atlas.
struct Picture {
    std::string name;
    Raster raster;
    // Texels per UI pixel.
    float density = 1;
    // From (0, 0) at the bottom left to (1, 1) at the top right.
    glm::vec2 pivot{0.5f};
    SliceBorder border;
};

}  // namespace kw
