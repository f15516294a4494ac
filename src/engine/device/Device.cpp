#include "engine/device/Device.h"

#include <utility>

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"

namespace kw {
namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed. When the X server goes away, Xlib ends the process with exit() from inside a frame, and closing the
// window from an exit handler would then wait forever for an answer from the server.
std::optional<Window>& gWindow = *new std::optional<Window>;
bool gHasGraphics = false;
int gGraphicsContext = 0;
// Kept from engine to engine: built-in shaders and textures live in it, and they outlast an engine. It is never
// destroyed at exit.
Window* gOffscreen = nullptr;
Clock::time_point gFrameDue;

}  // namespace

void Device::Open(bool headless, std::optional<glm::ivec2> size) {
    if (headless) {
        Screen::Reset(size.value_or(Screen::kDefaultSize), Screen::kDefaultDpi);
        return;
    }
    // SDL drives one kind of display at a time, so the off-screen context ends, and what lived in it with it.
    if (gOffscreen) {
        delete std::exchange(gOffscreen, nullptr);
        ++gGraphicsContext;
    }
    gWindow.emplace(Window::Kind::Visible, size);
    gHasGraphics = true;
    Screen::Reset(gWindow->DrawableSize(), gWindow->Dpi());
}

void Device::Close() {
    gHasGraphics = false;
    if (gWindow) ++gGraphicsContext;
    gWindow.reset();
}

bool Device::HasWindow() {
    return gWindow.has_value();
}

bool Device::HasGraphics() {
    return gHasGraphics;
}

void Device::RequireGraphics() {
    if (gHasGraphics) return;
    if (!gOffscreen) gOffscreen = new Window(Window::Kind::Offscreen, glm::ivec2(1));
    gHasGraphics = true;
}

int Device::GraphicsContext() {
    return gGraphicsContext;
}

bool Device::Poll() {
    const bool open = !gWindow || gWindow->PollEvents();
    Input::BeginFrame();
    return open;
}

void Device::Present() {
    gWindow->Present();
}

void Device::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open {}: {}", url, SDL_GetError());
}

void Device::Pace() {
    const int rate = Time::TargetFrameRate();
    if (!gWindow || rate <= 0) return;
    // Counting from the last due time evens out oversleeping; a late frame is not made up for.
    gFrameDue = std::max(gFrameDue + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
    std::this_thread::sleep_until(gFrameDue);
}

}  // namespace kw
