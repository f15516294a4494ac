#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>

#include "engine/input/Input.h"

namespace kw {

// A recorded player: one finger, the back key and screenshots, by frame. Frames count from 1 and points are window
// pixels from the top left. Empty lines and those that start with '#' are skipped.
//
//     30 tap 270 480        40 down 10 10        41 move 20 10        42 up 20 10
//     50 key escape         60 screenshot shot.png
class InputScript {
public:
    InputScript() = default;
    // Throws std::runtime_error, naming the line, for one that is none of the above.
    InputScript(std::string_view name, std::string_view text);

    // Moves on to the next frame and posts its events.
    void BeginFrame();
    // Writes this frame's screenshots; throws when one cannot be written.
    void TakeScreenshots() const;

private:
    bool ReadLine(std::string_view line);
    bool ReadTouch(std::int64_t frame, std::string_view action, std::string_view point);

    std::int64_t mFrame = 0;
    // Touches hold window points until they are posted.
    std::multimap<std::int64_t, InputEvent> mEvents;
    std::multimap<std::int64_t, std::filesystem::path> mScreenshots;
};

}  // namespace kw
