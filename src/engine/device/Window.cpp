/*
 * Opens an SDL window, visible or hidden, with an OpenGL ES 2 context, and turns SDL's events into
 * input for the game. The order matters: the video driver is chosen before the subsystem starts,
 * and the context's attributes are set before the window is created. Polling sends touches, mouse
 * and keys to `Input::Post`, and changes of size and focus to `Screen`. Finger and mouse positions
 * take one path: a share of the window, then drawable pixels, then a screen point.
 */
#include "engine/device/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace kw {
namespace {

// Several codes may lead to one key: both Enter keys are Return, and the back button of a phone is
// Escape. A code that is not listed posts no key stroke.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_DELETE, Key::Delete},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_RIGHT, Key::Right},
    {SDLK_LEFT, Key::Left},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_MENU, Key::Menu},
    {SDLK_APPLICATION, Key::Menu},
};

// Indexed by the game's button number. SDL numbers the middle button before the right one, so the
// order here is what translates between the two.
constexpr Uint8 kMouseButtons[Input::kMouseButtons] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Left to itself, SDL falls back to a driver that shows nothing.
std::string DisplayDrivers() {
    const bool x11 = IsSet("DISPLAY");
    // SDL tries the drivers in the order listed, so with both displays present X11 comes first and
    // Wayland is the fallback.
    if (IsSet("WAYLAND_DISPLAY")) return x11 ? "x11,wayland" : "wayland";
    return x11 ? "x11" : "";
}

void StartVideo(Window::Kind kind) {
    const bool offscreen = kind == Window::Kind::Offscreen;
    const std::string drivers = offscreen ? "offscreen" : DisplayDrivers();
    // What an off-screen context overrode is given back to the environment for a window.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // The override beats an SDL_VIDEODRIVER in the environment; with normal priority that variable
    // wins over the list given here.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
    // Only a window's events are polled, so without one an interrupt must end the process as usual.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    // With either of these two on, SDL would make up mouse events from touches or touches from the
    // mouse, and one tap would reach the game twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // An empty list must not reach SDL, which would then pick a driver itself.
    if (!drivers.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    if (offscreen) throw std::runtime_error(fmt::format("cannot draw off screen: {}", SDL_GetError()));
    throw std::runtime_error("no display to open a window on (--headless runs without one)");
}

// The size is a whole multiple of 9:16, so the shape is exact. A usable desktop of 1920x1080
// allows 213 steps across and 993 / 16 = 62 down, which gives 558x992. The lower bound of one step
// keeps a tiny desktop from giving an empty window.
glm::ivec2 SizeForDesktop() {
    constexpr glm::ivec2 kShape{9, 16};
    constexpr int kLargestStep = 120;
    // The rest is left to the title bar.
    constexpr float kShareOfDesktop = 0.92f;
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::kDefaultSize;
    const int step = std::min(desktop.w / kShape.x, static_cast<int>(desktop.h * kShareOfDesktop) / kShape.y);
    return kShape * std::clamp(step, 1, kLargestStep);
}

void PostKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key] : kKeys) {
        if (code == event.keysym.sym) Input::Post(KeyStroke{key, event.repeat != 0});
    }
}

}  // namespace

Window::Window(Kind kind, std::optional<glm::ivec2> size) {
    // Outside the `try`, because when this throws the video subsystem has not started and `Close`
    // would have nothing to quit.
    StartVideo(kind);
    try {
        Open(kind, size);
    } catch (const std::exception&) {
        // The destructor does not run when a constructor throws, so what `Open` managed to create
        // is released here.
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(Kind kind, std::optional<glm::ivec2> size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // SDL takes these sizes as minimums, so zero means that no depth buffer is needed.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    const glm::ivec2 extent = size ? *size : SizeForDesktop();
    // SDL creates a context for a window, so drawing off screen needs one too, kept hidden.
    const Uint32 flags = kind == Kind::Visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow("Kitewave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, extent.x, extent.y,
                               SDL_WINDOW_OPENGL | flags);
    if (mWindow) mContext = SDL_GL_CreateContext(mWindow);
    // Without a window the context stays null as well, so this one test covers both failures.
    if (!mContext) throw std::runtime_error(fmt::format("cannot draw with OpenGL ES 2: {}", SDL_GetError()));
}

void Window::Close() {
    // The context goes before the window it was made for. Both tests matter after an `Open` that
    // failed halfway.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
    return size;
}

float Window::Dpi() const {
    float dpi = 0;
    // A window whose display cannot be found gives a negative index, which makes this call fail
    // too and so leads to the default.
    const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(mWindow), &dpi, nullptr, nullptr) == 0;
    return known && dpi > 0 ? dpi : Screen::kDefaultDpi;
}

// Empties SDL's queue even after a request to quit. The answer is not remembered: the next call
// starts from true again, so the caller has to act on a false at once.
bool Window::PollEvents() {
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT: OnWindowEvent(event); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(event); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP: OnMouse(event); break;
            case SDL_MOUSEWHEEL: Input::Post(MouseWheel{event.wheel.preciseY}); break;
            case SDL_KEYDOWN: PostKey(event.key); break;
            case SDL_TEXTINPUT: Input::Post(TypedText{event.text.text}); break;
            default: break;
        }
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(mWindow);
}

void Window::OnFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // A touch pad moves the mouse; its fingers are not on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    if (event.type == SDL_FINGERDOWN) {
        // With fingers 0 and 1 down, lifting the first frees 0, and the next finger to land gets 0
        // while the other keeps 1.
        int id = 0;
        while (std::ranges::any_of(mFingerIds, [id](const auto& entry) { return entry.second == id; })) ++id;
        mFingerIds.emplace(finger.fingerId, id);
    }
    const auto known = mFingerIds.find(finger.fingerId);
    // A move or lift of a finger whose landing was not seen is dropped.
    if (known == mFingerIds.end()) return;

    Touch touch{known->second, TouchPhase::Moved, ToScreenPoint({finger.x, finger.y})};
    if (event.type == SDL_FINGERDOWN) touch.phase = TouchPhase::Began;
    if (event.type == SDL_FINGERUP) {
        touch.phase = TouchPhase::Ended;
        // The number is free again at once. If a new finger takes it in the same frame, `Input`
        // holds that touch back until the ended one has left its list.
        mFingerIds.erase(known);
    }
    Input::Post(touch);
}

void Window::OnMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        Input::Post(MouseMove{MouseToScreenPoint(event.motion.x, event.motion.y)});
        return;
    }
    // A button without an entry in the table, such as a side button, matches nothing and is
    // ignored.
    for (int button = 0; button < Input::kMouseButtons; ++button) {
        if (kMouseButtons[button] != event.button.button) continue;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        Input::Post(MouseButton{button, down, MouseToScreenPoint(event.button.x, event.button.y)});
    }
}

void Window::OnWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        // The event carries its size in desktop units, so the size in pixels is asked for instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::ReportWindowSize(DrawableSize()); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Screen::ReportFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Screen::ReportFocus(false); break;
        default: break;
    }
}

Vec2 Window::ToScreenPoint(Vec2 share) const {
    return Screen::WindowToScreenPoint(share * Vec2(DrawableSize()));
}

// The mouse is given in desktop units, not pixels. In a 400x800 window with 800x1600 pixels, (100,
// 200) is the share (0.25, 0.25) and so pixel (200, 400).
Vec2 Window::MouseToScreenPoint(int x, int y) const {
    glm::ivec2 size;
    SDL_GetWindowSize(mWindow, &size.x, &size.y);
    return ToScreenPoint(Vec2(x, y) / Vec2(size));
}

}  // namespace kw
