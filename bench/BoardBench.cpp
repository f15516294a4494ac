#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include "Allocations.h"
#include "app/GameApp.h"
#include "app/GameAppLoad.h"
#include "app/scenes/GlueScreen.h"
#include "board/BlockGlobal.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Template.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "playscene/BoardUiPuzzle.h"
#include "resources/GameDefine.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr int kLevelNo = 900;
constexpr int kMiddle = kMaxBoardSize / 2;
constexpr int kFramesPerSecond = 60;
constexpr int kLongestGame = 120 * kFramesPerSecond;

// Processor time, which other programs on the machine do not add to.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A full board of four colours with two wind balls in its middle, whose blast wins the level with 19 moves to spare.
std::string LevelText() {
    constexpr int kRedWindBall = 42;
    std::vector<int> tiles;
    for (int index = 0; index < kMaxBoardSize * kMaxBoardSize; ++index) tiles.push_back(1 + index / 2 % 4);
    tiles[tiles.size() / 2] = tiles[tiles.size() / 2 + 1] = kRedWindBall;
    return fmt::format(R"({{"properties": {{"maxMoves": 20, "redcube": 15, "bluecube": 15}}, "layers": [
        {{"name": "grid", "width": {0}, "height": {0}, "data": {1}}},
        {{"name": "group1", "properties": {{"useForDrop": "yes"}},
          "objects": [{{"gid": 1}}, {{"gid": 2}}, {{"gid": 3}}, {{"gid": 4}}]}}]}})",
                       kMaxBoardSize, tiles);
}

// The game with the play screen showing, headless: a frame is the update and the draw list, without the driver.
class PlayScreen : public Tracked {
public:
    PlayScreen() {
        GameApp::LoadFirstScene(GameApp::GameChoose::Develop);
        while (!GameGlobal::IsAppStarted || GameAppLoad::Instance()) Step();
        GlueScreen::glue_conf_s = 0;
        SceneObject& root = PkgBundleMgr::Load<Template>("addons/glue/MenuRoot")->Instantiate();
        LevelManager::CreateInstance();
        Step();
        PkgBundleMgr::Load<Template>("addons/play/BoardScreen")->Instantiate(&root);
        Step();
        BrulUI2DParent::EventRaised().Subscribe(this, [this](std::string_view name, const ScriptArgs&) {
            mIsCleared |= name == "KITEWAVE_PUZZLE_CLEARED";
        });
    }

    void Step(int frames = 1) {
        while (frames-- > 0) mEngine.RunFrame();
    }

    void Load() {
        BlockGlobal::CurrentLevelNo = kLevelNo;
        BoardUiPuzzle::main->LoadLevel(kLevelNo);
        // A suggestion would set cubes moving. The idle effects need a while to reach their full number of particles.
        GameDefine::SuggestTimeSpin = kLongestGame / kFramesPerSecond;
        Step(30 * kFramesPerSecond);
    }

    // The milliseconds of each frame from the tap to the end of the win; none when the level is not cleared.
    std::vector<double> PlayToTheEnd() {
        Board& board = *LevelManager::CurrentBoard();
        board.UserPerfomedTouchOnCell(board.CurrentBlockSpaceGrid.GetBlockSpace(kMiddle, kMiddle));
        std::vector<double> times;
        for (mIsCleared = false; !mIsCleared;) {
            if (std::ssize(times) == kLongestGame) return {};
            const double start = ThreadMilliseconds();
            Step();
            times.push_back(ThreadMilliseconds() - start);
        }
        return times;
    }

private:
    struct DataRoot {
        DataRoot() {
            fs::create_directories(path / "res/zumi-package");
            Files::Replace(path / fmt::format("res/zumi-package/zumi_{:04}.json", kLevelNo), LevelText());
        }
        ~DataRoot() { fs::remove_all(path); }

        fs::path path = fs::temp_directory_path() / fmt::format("kitewave-bench-{}", getpid());
    };

    DataRoot mDataRoot;
    Engine mEngine{{.dataDir = mDataRoot.path,
                    .archive = fs::read_symlink("/proc/self/exe").parent_path() / "base.apk",
                    .seed = 1,
                    .headless = true}};
    bool mIsCleared = false;
};

// One run measures both the resting board and its busiest game, as the game boots only once in a process.
void BoardFrames(benchmark::State& state) {
    constexpr double kLongestFrameMs = 1;
    constexpr int kMostDrawCalls = 25;
    PlayScreen screen;
    screen.Load();

    const std::int64_t before = AllocationCount();
    screen.Step(10 * kFramesPerSecond);
    const std::int64_t allocations = AllocationCount() - before;
    const int drawCalls = Graphics::LastFrame().drawCalls;

    std::vector<double> times;
    for (auto _ : state) times = screen.PlayToTheEnd();
    if (times.empty()) return state.SkipWithError("the level was not cleared");
    std::ranges::sort(times);
    const double median = times[times.size() / 2];
    const double p99 = times[times.size() * 99 / 100];

    state.counters = {{"frames", times.size()}, {"median_ms", median},          {"p99_ms", p99},
                      {"max_ms", times.back()}, {"rest_draw_calls", drawCalls}, {"rest_allocations", allocations}};
    if (allocations > 0) return state.SkipWithError("a resting board allocated");
    if (drawCalls > kMostDrawCalls) return state.SkipWithError("too many draw calls for a resting board");
    if (p99 > kLongestFrameMs)
        state.SkipWithError(fmt::format("one frame in 100 takes {:.2f} ms (median {:.2f})", p99, median).c_str());
}
BENCHMARK(BoardFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kw
