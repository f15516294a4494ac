/*
 * Makes a texture-backed framebuffer and leaves it bound, which is how later drawing lands in it.
 * `Read` copies pixels from whichever framebuffer is bound and turns them from premultiplied to
 * straight alpha.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "engine/device/Device.h"

namespace kw {
namespace {

// Additive light has colour without alpha; it gets the least alpha that can carry it.
Rgba8 ToStraightAlpha(Rgba8 pixel) {
    // Taking the largest channel keeps each quotient within 255. Adding half the divisor rounds:
    // red 64 with alpha 128 becomes (16320 + 64) / 128 = 128.
    const int alpha = std::max({pixel.r, pixel.g, pixel.b, pixel.a});
    if (alpha == 0) return pixel;
    return {(pixel.r * 255 + alpha / 2) / alpha, (pixel.g * 255 + alpha / 2) / alpha,
            (pixel.b * 255 + alpha / 2) / alpha, alpha};
}

}  // namespace

RenderTarget::RenderTarget(glm::ivec2 size) {
    Device::RequireGraphics();
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // The default filter expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    // The destructor does not run for a constructor that throws, so both names are freed here.
    Release();
    throw std::runtime_error(fmt::format("cannot render to a target of {}x{}", size.x, size.y));
}

RenderTarget::~RenderTarget() {
    Release();
}

// Deleting the bound framebuffer hands drawing back to the window.
void RenderTarget::Release() {
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(1, &mTexture);
}

Image RenderTarget::Read(glm::ivec2 corner, glm::ivec2 size) const {
    Image image(size);
    glReadPixels(corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // glReadPixels gives the bottom row first.
    image.FlipVertically();
    for (Rgba8& pixel : image.Pixels()) {
        if (pixel.a != 255) pixel = ToStraightAlpha(pixel);
    }
    return image;
}

}  // namespace kw
