/*
 * Runs a full board of the packed game at rest, at rest beside a bare loop of draw calls, and
 * through a winning blast. OpenAndSettle brings each benchmark to the same level first, so loading
 * and the opening effects stay out of the figures. Limits on allocations, draw calls and frame
 * time turn a result over the limit into a benchmark error.
 */
#include <deque>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/ranges.h>

#include "Allocations.h"
#include "Game.h"
#include "Timing.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/Driver.h"
#include "engine/render/gl/RenderTarget.h"
#include "resources/GameDefine.h"

namespace kw {
namespace {

constexpr int kMiddle = kMaxBoardSize / 2;
constexpr int kLongestGameSeconds = 120;

// A full board of four colours with two wind balls in its middle, whose blast wins the level with 19 moves to spare.
std::string LevelText() {
    constexpr int kRedWindBall = 42;
    std::vector<int> tiles;
    // Colours come in pairs along the data: indices 0 and 1 give 1, 2 and 3 give 2, 6 and 7 give
    // 4, and 8 begins again at 1.
    for (int index = 0; index < kMaxBoardSize * kMaxBoardSize; ++index) tiles.push_back(1 + index / 2 % 4);
    // With an odd side such as 9, 81 / 2 = 40 is row 4, column 4, the middle cell that
    // BusiestBoard taps. The second ball is its neighbour.
    tiles[tiles.size() / 2] = tiles[tiles.size() / 2 + 1] = kRedWindBall;
    return fmt::format(R"({{"properties": {{"maxMoves": 20, "redcube": 15, "bluecube": 15}}, "layers": [
        {{"name": "grid", "width": {0}, "height": {0}, "data": {1}}},
        {{"name": "group1", "properties": {{"useForDrop": "yes"}},
          "objects": [{{"gid": 1}}, {{"gid": 2}}, {{"gid": 3}}, {{"gid": 4}}]}}]}})",
                       kMaxBoardSize, tiles);
}

void OpenAndSettle(Game& game) {
    // The file has to be there before OpenLevel asks for level 1.
    game.WriteLevel(1, LevelText());
    // A suggestion would set cubes moving. The idle effects need a while to reach their full number of particles.
    GameDefine::SuggestTimeSpin = kLongestGameSeconds;
    game.OpenLevel(1);
    game.StepSeconds(30);
}

void SettledBoard(benchmark::State& state) {
    constexpr int kMostDrawCalls = 25;
    Game game;
    OpenAndSettle(game);
    // Read after settling, so that only the measured steps count towards the difference.
    const std::int64_t before = AllocationCount();
    for (auto _ : state) game.Step();
    const std::int64_t allocations = AllocationCount() - before;

    state.counters = {{"draw_calls", Graphics::LastFrame().drawCalls}, {"allocations", allocations}};
    if (allocations > 0) return state.SkipWithError("a settled board allocated");
    if (Graphics::LastFrame().drawCalls > kMostDrawCalls) state.SkipWithError("too many draw calls");
}
BENCHMARK(SettledBoard)->Unit(benchmark::kMillisecond)->Iterations(10 * Game::kFramesPerSecond);

// The bare loop hands the driver the triangles of one frame over and over, with no scene behind them.
void SettledBoardAgainstBareLoop(benchmark::State& state) {
    Game game;
    OpenAndSettle(game);
    const RenderTarget target(Screen::Size());
    // A deque grows without moving its elements, so a DrawList need not be movable.
    std::deque<DrawList> lists;
    for (const Camera* camera : Camera::All()) {
        DrawList& list = lists.emplace_back();
        list.Begin(camera);
        DrawSource::SubmitAll(*camera, list);
        list.Finish();
    }
    // A headless step leaves the driver out, so DrawScene adds that part here.
    const auto whole = [&] {
        game.Step();
        Graphics::DrawScene();
    };
    const auto bare = [&] {
        Driver::Begin(kBlack, Screen::Viewport());
        for (const DrawList& list : lists) Driver::Draw(list, list.GetCamera()->WorldToClip());
    };
    CompareWithBareLoop(state, whole, bare);
}
BENCHMARK(SettledBoardAgainstBareLoop)->Unit(benchmark::kMillisecond)->Iterations(300);

// From the tap on the wind balls to the end of the win.
void BusiestBoard(benchmark::State& state) {
    constexpr double kLongestFrameMs = 1;
    Game game;
    OpenAndSettle(game);
    std::vector<double> times;
    for (auto _ : state) {
        Board& board = *LevelManager::CurrentBoard();
        board.UserPerfomedTouchOnCell(board.CurrentBlockSpaceGrid.GetBlockSpace(kMiddle, kMiddle));
        while (!Game::IsOpen("WinPopup")) {
            // Ends a game that never reaches the win after 120 * 60 = 7200 frames, instead of
            // looping for good.
            if (std::ssize(times) == kLongestGameSeconds * Game::kFramesPerSecond) {
                return state.SkipWithError("the level was not cleared");
            }
            times.push_back(game.Step());
        }
    }
    state.counters = {{"frames", times.size()},
                      {"median_ms", Percentile(times, 0.5)},
                      {"p99_ms", Percentile(times, 0.99)},
                      {"worst_ms", Percentile(times, 1)}};
    if (Percentile(times, 0.99) > kLongestFrameMs) state.SkipWithError("one frame in 100 is too slow");
}
// The win popup is still open after the first pass, so a second would have nothing to play.
BENCHMARK(BusiestBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kw
