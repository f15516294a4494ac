/*
 * Measures the game as a whole: frame times over the campaign, the time from start to title, and
 * memory in a window and over many level changes. The benchmarks go between map and level through
 * Game::ShowMap and Game::OpenLevel, and PlayGreedily plays a level to its end. Counters carry the
 * results, since one iteration can cover thousands of frames.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Game.h"
#include "Timing.h"
#include "board/Board.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "support/GreedyPlayer.h"

namespace kw {
namespace {

constexpr int kPlaces = 40;

// A field of /proc/self/status given in kilobytes, such as "RssFile".
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a field from matching a longer name that starts the same way. std::stod
        // skips the blanks before the number and stops at the unit, so 123456 kB gives 123.456.
        if (line.starts_with(field) && line[field.size()] == ':') return std::stod(line.substr(field.size() + 1)) / 1e3;
    }
    // A field that is not listed counts as zero.
    return 0;
}

// Taps twice a second, and adds the time of each frame up to the dialog that ends the level.
void PlayGreedily(Game& game, std::vector<double>& times) {
    while (!Game::IsOpen("WinPopup") && !Game::IsOpen("OutOfMovesPopup")) {
        Board& board = *LevelManager::CurrentBoard();
        // While cubes fall or input is off there is no tap, but the half second below still
        // passes, so the board can come to rest.
        if (board.mTapIsUserInteractionEnabled() && !FallDownManager::IsRunning()) {
            if (BlockSpace* cell = GreedyPlayer::ChooseTap(board)) board.UserPerfomedTouchOnCell(cell);
        }
        // The dialogs are looked for only between these runs of 30 frames, so a few frames after
        // the end may be counted too.
        for (int frame = 0; frame < Game::kFramesPerSecond / 2; ++frame) times.push_back(game.Step());
    }
}

void CampaignFrames(benchmark::State& state) {
    Game game;
    std::vector<double> frames, openings;
    for (auto _ : state) {
        for (int place = 1; place <= kPlaces; ++place) {
            game.ShowMap();
            // Opening times are kept apart, so that loading does not show up among the frames of
            // play.
            openings.push_back(game.OpenLevel(place).loadFrame);
            PlayGreedily(game, frames);
        }
    }
    state.counters = {{"frames", frames.size()},
                      {"median_ms", Percentile(frames, 0.5)},
                      {"p99_ms", Percentile(frames, 0.99)},
                      {"worst_ms", Percentile(frames, 1)},
                      {"open_median_ms", Percentile(openings, 0.5)},
                      {"open_worst_ms", Percentile(openings, 1)}};
}
BENCHMARK(CampaignFrames)->Unit(benchmark::kSecond)->Iterations(1);

// The program's whole life, as it quits in the frame that shows the title screen.
void StartToTitle(benchmark::State& state) {
    // Boots the game here first, to learn from Time::Frame how many frames the title takes. The
    // command below gives that number to the program.
    const Game game;
    const TempDir dataRoot;
    const std::string command =
        fmt::format("'{}/kitewave' --headless --data-dir '{}' --frames {}",
                    Engine::Options().archive.parent_path().string(), dataRoot.Path().string(), Time::Frame());
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) return state.SkipWithError("the program failed");
    }
}
// The work is done in a child process, whose processor time is not this one's, so real time is
// measured.
BENCHMARK(StartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void MemoryInAWindow(benchmark::State& state) {
    // Not headless, so that the graphics driver's memory is part of the figures.
    Game game(false);
    for (auto _ : state) {
        game.ShowMap();
        game.OpenLevel(kPlaces);
    }
    // Mapped files are mostly the code of the graphics driver and its compiler.
    state.counters = {{"resident_MB", Game::ResidentMegabytes()},
                      {"files_MB", StatusMegabytes("RssFile")},
                      {"textures_MB", static_cast<double>(Texture::DriverBytes()) / 1e6}};
}
BENCHMARK(MemoryInAWindow)->Unit(benchmark::kSecond)->Iterations(1);

void MemoryOverRoundTrips(benchmark::State& state) {
    Game game;
    int trips = 0;
    const auto goRound = [&] {
        game.ShowMap();
        // Places repeat in order: trips 0 to 39 open places 1 to 40, and trip 40 opens place 1
        // again.
        game.OpenLevel(1 + trips++ % kPlaces);
    };
    while (trips < kPlaces) goRound();
    // By now each place has been opened once, so the first load of a level is not taken for
    // growth. The 200 measured trips then go through the campaign five more times.
    const double before = Game::ResidentMegabytes();
    for (auto _ : state) goRound();
    state.counters = {{"resident_MB", before}, {"growth_MB", Game::ResidentMegabytes() - before}};
}
BENCHMARK(MemoryOverRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace kw
