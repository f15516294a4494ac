#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Event.h"

namespace kw {

// What a phone would supply.
struct EngineOptions {
    std::filesystem::path dataDir;  // the persistent data root; created when missing
    std::filesystem::path archive;  // the app archive
    std::filesystem::path input;    // an `InputScript` to play, if any
    int width = 0;                  // of the screen, in pixels; 0 chooses a size that fits the desktop
    int height = 0;
    std::optional<std::uint64_t> seed;
    bool headless = false;  // no window or sound device, and every frame exactly 1/60 s
};

// The running engine: one at a time, from its construction to its destruction. The constructor throws, with a message
// of one line, when it cannot start.
class Engine {
public:
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static const EngineOptions& Options();

    void RunFrame();

    // Asks whoever calls `RunFrame` to stop after this frame.
    static void RequestQuit();
    static bool IsQuitRequested();

    // Raised after a frame's destruction pass.
    static Event<>& FrameEnded();

    // Raised once the scene is gone and before the devices close: the time to drop static assets and script states.
    static Event<>& ShuttingDown();
};

// Statics that hold the state of a run get back, at every `Engine::ShuttingDown()`, the values that they have when this
// is called. Called once for them, where they are defined and before a run changes them:
//     [[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gFrameStack);
template <class... Statics>
bool StartsAgainEachRun(Statics&... statics) {
    (Engine::ShuttingDown().Subscribe([&statics, fresh = statics] { statics = fresh; }), ...);
    return true;
}

}  // namespace kw
