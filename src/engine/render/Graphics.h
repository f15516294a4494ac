#pragma once

#include "engine/render/Image.h"

namespace kw {

class Camera;

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
};

// Turns the scene into pixels. In a headless run the first request for pixels opens an off-screen context, and throws
// std::runtime_error when there is none to be had.
class Graphics {
public:
    // The frame's drawing phase. Without a window it builds the draw lists and stops there.
    static void DrawFrame();
    static FrameStats LastFrame();

    // Draws all cameras and overlays to the living `RenderTarget`, or else to the window.
    static void DrawScene();

    // The scene as it stands, as the window would show it.
    static Image CaptureWindow();

    // Renders one camera to a target of its pixel size and reads back a rectangle, whose corner counts from the bottom
    // left. With alpha, what nothing covers is clear instead of the background. Throws for an empty rectangle.
    static Image CaptureCamera(const Camera& camera, glm::ivec2 corner, glm::ivec2 size, bool withAlpha = false);
};

}  // namespace kw
