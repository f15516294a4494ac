/*
 * Reads a text of timed actions and plays it back as input. The whole text is parsed at
 * construction into maps keyed by frame, so a bad line fails before anything is played.
 * `BeginFrame` advances the count and posts that frame's events in the order of their lines.
 * `TakeScreenshots` uses the same count, so it has to follow the `BeginFrame` of its frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"

namespace kw {
namespace {

// Takes "30" from "30 tap 270 480" and leaves "tap 270 480". The last word leaves nothing behind.
std::string_view TakeWord(std::string_view& text) {
    const std::string_view word = text.substr(0, text.find_first_of(" \t"));
    text = Trim(text.substr(word.size()));
    return word;
}

}  // namespace

InputScript::InputScript(std::string_view name, std::string_view text) {
    int number = 0;
    for (const std::string_view untrimmed : Split(text, '\n')) {
        ++number;
        const std::string_view line = Trim(untrimmed);
        if (line.empty() || line.starts_with('#') || ReadLine(line)) continue;
        throw std::runtime_error(fmt::format("{}:{}: cannot understand \"{}\"", name, number, line));
    }
}

bool InputScript::ReadLine(std::string_view line) {
    const std::optional<std::int64_t> number = ParseNumber<std::int64_t>(TakeWord(line));
    if (!number || *number < 0) return false;
    // Frame 0 plays as frame 1, since the count is raised before the first lookup.
    const std::int64_t frame = std::max<std::int64_t>(*number, 1);
    const std::string_view action = TakeWord(line);
    // The whole rest of the line is the path, so it may contain spaces.
    if (action == "screenshot" && !line.empty()) {
        mScreenshots.emplace(frame, line);
    } else if (action == "key" && line == "escape") {
        mEvents.emplace(frame, KeyStroke{Key::Escape});
    } else {
        return ReadTouch(frame, action, line);
    }
    return true;
}

bool InputScript::ReadTouch(std::int64_t frame, std::string_view action, std::string_view point) {
    const std::optional<float> x = ParseNumber<float>(TakeWord(point));
    const std::optional<float> y = ParseNumber<float>(point);
    if (!x || !y) return false;
    const std::size_t before = mEvents.size();
    const auto add = [&](TouchPhase phase) { mEvents.emplace(frame, Touch{0, phase, {*x, *y}}); };
    // A tap puts both its events in one frame; `Input` then spreads them over two.
    if (action == "down" || action == "tap") add(TouchPhase::Began);
    if (action == "move") add(TouchPhase::Moved);
    if (action == "up" || action == "tap") add(TouchPhase::Ended);
    // An unknown action has added nothing, which marks the line as not understood.
    return mEvents.size() > before;
}

void InputScript::BeginFrame() {
    for (auto [entry, end] = mEvents.equal_range(++mFrame); entry != end; ++entry) {
        InputEvent event = entry->second;
        // Converted only now, so the point follows the window and screen as they are in this
        // frame.
        if (auto* touch = std::get_if<Touch>(&event)) touch->position = Screen::WindowToScreenPoint(touch->position);
        Input::Post(std::move(event));
    }
}

void InputScript::TakeScreenshots() const {
    for (auto [entry, end] = mScreenshots.equal_range(mFrame); entry != end; ++entry) {
        // A run that keeps its pictures in a folder of their own need not make it first.
        const std::filesystem::path& file = entry->second;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        Files::Replace(file, Graphics::CaptureWindow().EncodePng(false));
    }
}

}  // namespace kw
