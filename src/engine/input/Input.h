#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace kw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// The keys that do something other than type a character.
enum class Key {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Delete = 127,
    Up = 273,
    Down = 274,
    Right = 275,
    Left = 276,
    Home = 278,
    End = 279,
    Menu = 319,
};

struct MouseMove {
    Vec2 position;
};

struct MouseButton {
    int button = 0;
    bool down = false;
    Vec2 position;
};

struct MouseWheel {
    float notches = 0;
};

struct KeyStroke {
    Key key = Key::Escape;
    bool isRepeat = false;
};

struct TypedText {
    std::string text;
};

using InputEvent = std::variant<Touch, MouseMove, MouseButton, MouseWheel, KeyStroke, TypedText>;

// What the player does, as it stands for the whole of a frame. Positions are screen pixels from the bottom left.
//
// Nothing is lost to a slow frame: a pointer goes down or up at most once a frame, at the place where it did, and
// keys and text never share a frame. What does not fit waits, in order, for the next.
class Input {
public:
    // Left, right, middle.
    static constexpr int kMouseButtons = 3;

    // In the order in which they began. A touch is listed for the last time in the frame in which it ends.
    static std::span<const Touch> Touches();

    // False until a mouse has been moved or pressed. Touches never act as the mouse.
    static bool HasMouse();
    static Vec2 MousePosition();
    static bool IsMouseButtonHeld(int button);
    static bool MouseButtonWentDown(int button);
    static bool MouseButtonWentUp(int button);
    // Notches turned in this frame; positive away from the player.
    static float WheelDelta();

    static bool KeyWentDown(Key key);
    // With the repeats of a held key, for editing text.
    static std::span<const KeyStroke> KeyStrokes();
    // UTF-8.
    static const std::string& Text();

    // Queues an event for the coming frames. The window, input files and tests all feed this one path.
    static void Post(InputEvent event);
    // Ends the previous frame's changes and applies the queue.
    static void BeginFrame();
    // Forgets the fingers, the mouse, the keys and the queue, as a run of the engine starts.
    static void Reset();
};

}  // namespace kw
