/*
 * Boots the packed game on a temporary data root and drives it frame by frame for the benchmarks.
 * Step is the one place that runs a frame, and the longer waits are built on it, so game time
 * moves only as the caller asks. Screens are changed by Lua code given to RunScript, after which
 * StepUntil runs frames until the wanted screen is open.
 */
#include "Game.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/lua/LuaState.h"
#include "foundation/BrulUI2DParent.h"
#include "resources/tables/MBRows.h"
#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr double kFadeSeconds = 1;

double ThreadMilliseconds() {
    timespec now{};
    // Counts the processor time of the calling thread alone, so neither waiting nor work on other
    // threads adds to it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

Game::Game(bool headless, fs::path archive) {
    // WriteLevel later puts its files in this folder.
    fs::create_directories(mDataRoot / "res/zumi-package");
    mEngine.emplace(EngineOptions{.dataDir = mDataRoot.Path(),
                                  .archive = archive.empty() ? BuildDir() / "base.apk" : std::move(archive),
                                  .width = 540,
                                  .height = 960,
                                  .seed = 1,
                                  .headless = headless});
    GameApp::LoadFirstScene(GameApp::GameChoose::Develop);
    StepUntil([] { return IsOpen("TitleScreen"); });
    MBDataDialogList::view = {};
}

fs::path Game::BuildDir() {
    // The link names the running executable, so the result does not depend on the working
    // directory.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

double Game::ResidentMegabytes() {
    double size = 0, pages = 0;
    // The file begins with the total and the resident size, both in pages. With pages of 4096
    // bytes, 25000 resident pages give 102.4 megabytes.
    std::ifstream("/proc/self/statm") >> size >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double Game::Step() {
    const double start = ThreadMilliseconds();
    mEngine->RunFrame();
    return ThreadMilliseconds() - start;
}

void Game::StepSeconds(double seconds) {
    // A part of a frame is rounded up: 0.51 seconds are 30.6 frames, so 31 are run.
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) Step();
}

void Game::StepUntil(const std::function<bool()>& condition) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == 60 * kFramesPerSecond) throw std::runtime_error("the game is stuck");
        Step();
    }
}

void Game::RunScript(std::string_view code) {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    // The call runs only if the code compiled, and either failure leaves its message for the throw
    // below.
    if (!LuaState::Compile(L, code, "=bench") || lua_pcall(L, 0, 0, 0) != 0) {
        throw std::runtime_error(LuaRaw::ErrorMessage(L));
    }
}

bool Game::IsOpen(std::string_view frame) {
    return BrulUI2DParent::FindFrame(frame) != nullptr;
}

void Game::WriteLevel(int levelNo, std::string_view text) const {
    Files::Replace(mDataRoot / fmt::format("res/zumi-package/zumi_{:04}.json", levelNo), text);
}

void Game::ShowMap() {
    RunScript("Flow.GoHome()");
    StepUntil([] { return IsOpen("MapScreen"); });
    StepSeconds(kFadeSeconds);
}

Game::Opening Game::OpenLevel(int place) {
    const double start = ThreadMilliseconds();
    RunScript(fmt::format("Flow.Play({})", place));
    // A retired board does not count as loaded, even while it is still the current one.
    const auto isLoaded = [] { return LevelManager::CurrentBoard() && !LevelManager::CurrentBoard()->IsRetired(); };
    StepUntil([] { return IsOpen("PlayScreen"); });
    // Each pass of the loop below overwrites loadFrame, so what remains is the frame that made the
    // board ready. It stays 0 if the board is ready as soon as the screen opens.
    Opening opening;
    while (!isLoaded()) opening.loadFrame = Step();
    // Taken before the fade is stepped, so the trip leaves the fade out.
    opening.trip = ThreadMilliseconds() - start;
    StepSeconds(kFadeSeconds);
    return opening;
}

}  // namespace kw
