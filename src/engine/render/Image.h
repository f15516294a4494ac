#pragma once

#include <span>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Bytes.h"

namespace kw {

// Red, green, blue and straight alpha.
using Rgba8 = glm::u8vec4;

// Pixels in memory, top row first.
class Image {
public:
    // No image is wider or higher.
    static constexpr int kMaxSide = 16384;

    Image() = default;
    // Throws std::invalid_argument for a side outside 1 to `kMaxSide`.
    explicit Image(glm::ivec2 size, Rgba8 fill = Rgba8(0));

    // PNG or JPEG; throws std::runtime_error for anything else.
    static Image Decode(ByteView file);

    Bytes EncodePng(bool withAlpha = true) const;
    Bytes EncodeJpeg(int quality) const;

    glm::ivec2 Size() const { return mSize; }
    int Width() const { return mSize.x; }
    int Height() const { return mSize.y; }

    Rgba8& At(int x, int y) { return mPixels[static_cast<std::size_t>(y) * mSize.x + x]; }
    const Rgba8& At(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * mSize.x + x]; }
    std::span<Rgba8> Pixels() { return mPixels; }
    std::span<const Rgba8> Pixels() const { return mPixels; }

    void FlipVertically();
    // Each texel the mean of a square of four, as a mipmap level below this one. Both sides must be even.
    Image Halved() const;

private:
    glm::ivec2 mSize{0};
    std::vector<Rgba8> mPixels;
};

}  // namespace kw
