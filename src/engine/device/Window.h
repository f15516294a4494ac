#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace kw {

// The SDL window and its OpenGL ES 2 context. It reports to `Input` and `Screen`.
class Window {
public:
    enum class Kind { Visible, Offscreen };

    // Without a size it is as large a 9:16 as suits the desktop. Throws std::runtime_error, with one line fit to show
    // to the player, when there is no display or no context.
    Window(Kind kind, std::optional<glm::ivec2> size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In pixels, which on a dense display are more than the desktop's units.
    glm::ivec2 DrawableSize() const;
    float Dpi() const;

    // False once the player has asked to close the window.
    bool PollEvents();
    void Present();

private:
    void Open(Kind kind, std::optional<glm::ivec2> size);
    void Close();
    void OnFinger(const SDL_Event& event);
    void OnMouse(const SDL_Event& event);
    void OnWindowEvent(const SDL_Event& event);
    // `share` runs from (0, 0) at the window's top left to (1, 1).
    Vec2 ToScreenPoint(Vec2 share) const;
    Vec2 MouseToScreenPoint(int x, int y) const;

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    // The system's ids are arbitrary; the game gets the lowest free number.
    std::map<std::int64_t, int> mFingerIds;
};

}  // namespace kw
