#pragma once

#include "engine/render/Image.h"

namespace kw {

// An off-screen surface that takes all drawing for as long as it lives.
class RenderTarget {
public:
    // Throws std::runtime_error when the driver cannot make one of that size.
    explicit RenderTarget(glm::ivec2 size);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // The corner counts from the bottom left. What lies outside the target is clear.
    Image Read(glm::ivec2 corner, glm::ivec2 size) const;

private:
    void Release();

    unsigned mFramebuffer = 0;
    unsigned mTexture = 0;
};

}  // namespace kw
