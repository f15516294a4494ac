/*
 * Keeps the game's resolution apart from the window's size and fits one into the other, with bars
 * where their shapes differ. SetResolution, ReportWindowSize and ReportInsets go through Change,
 * which raises Resized when a value really differs; Reset replaces the whole state and raises
 * nothing.
 */
#include "engine/device/Screen.h"

#include <utility>

#include <SDL.h>

#include "engine/core/Error.h"
#include "engine/device/Device.h"

namespace kw {
namespace {

struct ScreenState {
    glm::ivec2 size = Screen::kDefaultSize;
    glm::ivec2 windowSize = Screen::kDefaultSize;
    float dpi = Screen::kDefaultDpi;
    Vec4 insets;
    bool hasFocus = true;
};

ScreenState gScreen;

template <class Value>
void Change(Value& value, Value next) {
    // The new value is stored before the event goes out, so handlers already read it.
    if (std::exchange(value, next) != next) Guarded("screen resize", [] { Screen::Resized().Raise(); });
}

}  // namespace

glm::ivec2 Screen::Size() {
    return gScreen.size;
}

float Screen::Dpi() {
    return gScreen.dpi;
}

Rect Screen::SafeArea() {
    const Vec2 size = gScreen.size;
    const Vec4 insets = gScreen.insets;
    // Insets are fractions of the size, x and y from the lower corner, z and w from the upper. For
    // 1000 x 500 and (0.1, 0, 0, 0.2) the area runs from (100, 0) to (1000, 400).
    return {size * Vec2(insets.x, insets.y), size - size * Vec2(insets.z, insets.w)};
}

void Screen::SetResolution(int width, int height) {
    // PixelScale divides by this size, so a zero must not get in.
    if (width > 0 && height > 0) Change(gScreen.size, {width, height});
}

void Screen::SetNeverSleep(bool neverSleep) {
    neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Screen::SetVerticalSync(bool on) {
    if (Device::HasWindow()) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

Event<bool>& Screen::FocusChanged() {
    static Event<bool> event;
    return event;
}

Event<>& Screen::Resized() {
    static Event<> event;
    return event;
}

glm::ivec2 Screen::WindowSize() {
    return gScreen.windowSize;
}

Rect Screen::Viewport() {
    const Vec2 window = gScreen.windowSize;
    // A 1600 x 900 game in a 1600 x 1000 window has scale 1 and a corner at (0, 50). At least one
    // pixel is kept, as WindowToScreenPoint divides by this size.
    Vec2 shown = glm::max(glm::round(Vec2(gScreen.size) * PixelScale()), 1.f);
    // A resolution that was rounded to whole pixels must not leave a bar one pixel wide.
    if (glm::distance(shown, window) <= 1) shown = window;
    const Vec2 corner = glm::floor((window - shown) / 2.f);
    return {corner, corner + shown};
}

float Screen::PixelScale() {
    const Vec2 scale = Vec2(gScreen.windowSize) / Vec2(gScreen.size);
    // The smaller ratio lets the whole picture fit.
    return std::min(scale.x, scale.y);
}

Vec2 Screen::WindowToScreenPoint(Vec2 point) {
    const Rect viewport = Viewport();
    // Window points count y from the top, screen points from the bottom. In that 1600 x 1000
    // window, (0, 950) becomes (0, 0); a point in a bar lands outside the resolution.
    const Vec2 fromBottom(point.x, gScreen.windowSize.y - point.y);
    return (fromBottom - viewport.min) * (Vec2(gScreen.size) / viewport.Size());
}

void Screen::Reset(glm::ivec2 size, float dpi) {
    // The fields not named return to their defaults: no insets, and focused.
    gScreen = {.size = size, .windowSize = size, .dpi = dpi};
}

void Screen::ReportWindowSize(glm::ivec2 size) {
    Change(gScreen.windowSize, glm::max(size, 1));
}

void Screen::ReportFocus(bool hasFocus) {
    // A repeated report ends here, so handlers hear only of changes.
    if (std::exchange(gScreen.hasFocus, hasFocus) == hasFocus) return;
    Guarded("focus change", [hasFocus] { FocusChanged().Raise(hasFocus); });
}

void Screen::ReportInsets(Vec4 insets) {
    Change(gScreen.insets, insets);
}

}  // namespace kw
