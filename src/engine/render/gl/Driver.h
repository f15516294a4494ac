#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace kw {
class DrawList;
}

// The OpenGL ES calls of a frame. They go to the living `RenderTarget`, or else to the window.
namespace kw::Driver {

// Fills the whole surface, and then confines what follows to the viewport.
void Begin(Color fill, const Rect& viewport);
void FillViewport(Color fill);
void Draw(const DrawList& list, const glm::mat4& worldToClip);

}  // namespace kw::Driver
