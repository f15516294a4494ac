/*
 * Turns a queue of posted events into input that stands still for a frame. `BeginFrame` clears the
 * last frame's changes, then applies events from the front until one conflicts with what the frame
 * already holds. That event and those behind it stay queued, which keeps their order. The queries
 * just read the shared state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace kw {
namespace {

struct ButtonState {
    bool held = false;
    bool changed = false;
};

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Each `Apply` answers false when its event has to wait for the next frame.
struct InputState {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    std::array<ButtonState, Input::kMouseButtons> buttons;
    bool hasMouse = false;
    Vec2 mousePosition;
    float wheel = 0;
    std::vector<KeyStroke> strokes;
    std::string text;

    bool Apply(const Touch& event) {
        const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            // A move or an end for a finger that is not down is used up without effect.
            if (event.phase == TouchPhase::Began) touches.push_back(event);
            return true;
        }
        // When a finger lands and lifts between two frames, the first frame shows Began and the
        // lift waits for the second. A finger number that is used again waits likewise until the
        // ended touch is gone.
        if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;
        touch->position = event.position;
        touch->phase = IsOver(event) ? event.phase : TouchPhase::Moved;
        return true;
    }

    bool Apply(const MouseMove& event) {
        // Once a button has changed, the pointer stays where that happened for the rest of the
        // frame.
        if (std::ranges::any_of(buttons, &ButtonState::changed)) return false;
        hasMouse = true;
        mousePosition = event.position;
        return true;
    }

    bool Apply(const MouseButton& event) {
        // Moving first also applies the rule above, so a second button event waits for the next
        // frame.
        if (!Apply(MouseMove{event.position})) return false;
        ButtonState& button = buttons.at(event.button);
        // The right side still reads the old `held`, so a repeated press of a held button is no
        // change.
        button = {.held = event.down, .changed = button.held != event.down};
        return true;
    }

    bool Apply(const MouseWheel& event) {
        wheel += event.notches;
        return true;
    }

    bool Apply(const KeyStroke& event) {
        // Text "a", then Backspace, then text "b" take three frames, so an editor sees them in the
        // order typed.
        if (!text.empty()) return false;
        strokes.push_back(event);
        return true;
    }

    bool Apply(const TypedText& event) {
        if (!strokes.empty()) return false;
        text += event.text;
        return true;
    }

    void ForgetChanges() {
        // Ended touches have to go before the phases are overwritten, or they would live on as
        // stationary ones.
        std::erase_if(touches, IsOver);
        for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
        for (ButtonState& button : buttons) button.changed = false;
        wheel = 0;
        strokes.clear();
        text.clear();
    }
};

InputState gInput;

}  // namespace

std::span<const Touch> Input::Touches() {
    return gInput.touches;
}

bool Input::HasMouse() {
    return gInput.hasMouse;
}

Vec2 Input::MousePosition() {
    return gInput.mousePosition;
}

bool Input::IsMouseButtonHeld(int button) {
    return gInput.buttons.at(button).held;
}

bool Input::MouseButtonWentDown(int button) {
    return gInput.buttons.at(button).changed && IsMouseButtonHeld(button);
}

bool Input::MouseButtonWentUp(int button) {
    return gInput.buttons.at(button).changed && !IsMouseButtonHeld(button);
}

float Input::WheelDelta() {
    return gInput.wheel;
}

bool Input::KeyWentDown(Key key) {
    return std::ranges::any_of(gInput.strokes,
                               [key](const KeyStroke& stroke) { return stroke.key == key && !stroke.isRepeat; });
}

std::span<const KeyStroke> Input::KeyStrokes() {
    return gInput.strokes;
}

const std::string& Input::Text() {
    return gInput.text;
}

void Input::Post(InputEvent event) {
    gInput.queue.push_back(std::move(event));
}

void Input::BeginFrame() {
    gInput.ForgetChanges();
    const auto apply = [](const auto& event) { return gInput.Apply(event); };
    while (!gInput.queue.empty() && std::visit(apply, gInput.queue.front())) gInput.queue.pop_front();
}

void Input::Reset() {
    gInput = {};
}

}  // namespace kw
