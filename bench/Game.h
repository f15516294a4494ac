#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "support/TempDir.h"

namespace kw {

// The packed game on a data root of its own, without tutorials. It boots only once in a process, so scripts/bench runs
// each benchmark in one of its own. A headless frame is the update and the draw list, without the driver.
class Game {
public:
    static constexpr int kFramesPerSecond = 60;

    // Steps until the title screen is there. Without an archive, that of the build.
    explicit Game(bool headless = true, std::filesystem::path archive = {});

    static std::filesystem::path BuildDir();
    static double ResidentMegabytes();

    // Returns the milliseconds of processor time that it took, which other programs on the machine do not add to.
    double Step();
    void StepSeconds(double seconds);
    // Throws when that takes a minute of game time.
    void StepUntil(const std::function<bool()>& condition);

    // Throws when the code fails.
    static void RunScript(std::string_view code);
    static bool IsOpen(std::string_view frame);

    // Puts a level file in the place of the packed one.
    void WriteLevel(int levelNo, std::string_view text) const;

    // These go as the player's buttons do, and step until the fade is over.
    void ShowMap();
    // In milliseconds: the frame in which the level was loaded, and all frames from the call until then.
    struct Opening {
        double loadFrame = 0;
        double trip = 0;
    };
    Opening OpenLevel(int place);

private:
    TempDir mDataRoot;
    std::optional<Engine> mEngine;
};

}  // namespace kw
