#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace kw {

// The surface that the game lays itself out on. It starts as large as the window. When the player resizes the window
// the screen keeps its size and is shown scaled, between bars.
class Screen {
public:
    static constexpr glm::ivec2 kDefaultSize{540, 960};
    static constexpr float kDefaultDpi = 160;

    static glm::ivec2 Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    static float Dpi();

    // The part that no notch or rounded corner covers, from the bottom left: all of it unless insets are reported.
    static Rect SafeArea();

    // Changes how many pixels the game counts. The window stays as it is.
    static void SetResolution(int width, int height);
    static void SetNeverSleep(bool neverSleep);
    static void SetVerticalSync(bool on);

    static Event<bool>& FocusChanged();
    // The size, the safe area or the window changed.
    static Event<>& Resized();

    // The window's size in real pixels, which is also that of a screenshot, and the part of it that shows the screen.
    static glm::ivec2 WindowSize();
    static Rect Viewport();
    // Real pixels per screen pixel: what text must allow for to be sharp.
    static float PixelScale();

    // Window points count real pixels from the top left.
    static Vec2 WindowToScreenPoint(Vec2 point);

    // For the device.
    static void Reset(glm::ivec2 size, float dpi);
    static void ReportWindowSize(glm::ivec2 size);
    static void ReportFocus(bool hasFocus);
    // Left, bottom, right and top, as shares of the width and the height.
    static void ReportInsets(Vec4 insets);
};

}  // namespace kw
