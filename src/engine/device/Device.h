#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace kw {

// The machine's share of a frame: the window, its events and the pace. A headless run has none of the three.
class Device {
public:
    // Throws std::runtime_error when a window is wanted and cannot be had.
    static void Open(bool headless, std::optional<glm::ivec2> size);
    static void Close();

    static bool HasWindow();

    // Whether OpenGL ES may be called. A headless run gets an off-screen context when it first requires one.
    static bool HasGraphics();
    static void RequireGraphics();
    // Counts the contexts that have ended. A handle that one of them gave out names nothing now, and what was made
    // from the built-in resources for them is made again.
    static int GraphicsContext();

    // Brings `Input` and `Screen` up to date. False once the player has asked to close the window.
    static bool Poll();
    static void Present();

    // Sleeps away what the target frame rate leaves of this frame.
    static void Pace();

    // Hands a link to the desktop's handler, as one argument and through no shell. A failure is logged.
    static void OpenUrl(const std::string& url);
};

}  // namespace kw
