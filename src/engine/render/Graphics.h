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

    // The scene as it stands, as the window would show it.
    static Image CaptureWindow();

    // Renders one camera to a target of its pixel size and reads back a rectangle, whose corner counts from the bottom
    // left. What nothing covers is the camera's background, or else clear. Throws for an empty rectangle.
    static Image CaptureCamera(const Camera& camera, glm::ivec2 corner, glm::ivec2 size);

    // Frees what the engine holds in the driver, before the context goes.
    static void Shutdown();
};

}  // namespace kw
