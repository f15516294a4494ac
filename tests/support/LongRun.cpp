/*
 * Helps long random runs to end with a useful message and to notice leaks. Watchdog counts ended
 * frames on the game's side and checks the count from its own thread, while a global copy of the
 * replay serves the crash handlers. EngineCensus counts what the engine holds at one moment, to be
 * compared with a later count. LeftLevels looks at the current level after each frame and
 * remembers, without owning them, the levels that were replaced.
 */
#include "support/LongRun.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>

#include <fmt/format.h>

#include "board/Board.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/lua/HostObjects.h"
#include "engine/lua/Lua.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "script/LuaToAddonMgr.h"
#include "support/BusyCounts.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace kw {
namespace {

// Far longer than any frame of the game takes, in a build with sanitizers too: loading a level is the longest.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto kLongestFrame = std::chrono::seconds(300);
#else
constexpr auto kLongestFrame = std::chrono::seconds(60);
#endif

// Ready for a dying process, which can only write what it has.
std::array<char, 512> gReplay{};
// Zero means that there is nothing to print, so it also guards the buffer while SetReplay rewrites
// it.
std::atomic<std::size_t> gReplayLength = 0;

// Runs inside a signal handler, where formatting or locking could hang. It uses only write, which
// is allowed there.
void SayReplay() {
    const std::size_t length = gReplayLength;
    if (length == 0) return;
    [[maybe_unused]] const auto written = write(STDERR_FILENO, gReplay.data(), length);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers handle the signals themselves.
void HandleCrashes(bool isOn) {
    __sanitizer_set_death_callback(isOn ? SayReplay : nullptr);
}
#else
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnCrash(int signal) {
    SayReplay();
    // With the default action back in place, raising the signal again ends the process with the
    // same signal as without the handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void HandleCrashes(bool isOn) {
    for (const int signal : kCrashSignals) std::signal(signal, isOn ? OnCrash : SIG_DFL);
}
#endif

// An inactive object hides its whole subtree from the count. Being set apart passes down from
// parent to child, and with a null `apart` every active object lands in activeObjects.
void CountActive(std::span<SceneObject* const> objects, const SceneObject* apart, EngineCensus& census,
                 bool isApart = false) {
    for (const SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        const bool isObjectApart = isApart || object == apart;
        ++(isObjectApart ? census.apartObjects : census.activeObjects);
        CountActive(object->Children(), apart, census, isObjectApart);
    }
}

}  // namespace

// The thread is the last member, so it starts when the others exist, and on destruction it is
// stopped and joined before they go.
Watchdog::Watchdog() : mThread([this](const std::stop_token& stop) { Watch(stop); }) {
    Engine::FrameEnded().Subscribe(this, [this] { ++mFramesEnded; });
    HandleCrashes(true);
}

Watchdog::~Watchdog() {
    HandleCrashes(false);
    gReplayLength = 0;
    Engine::FrameEnded().Unsubscribe(this);
}

void Watchdog::SetReplay(std::string replay) {
    const std::string said = fmt::format("\n{}\n", replay);
    // A crash during the copy then prints nothing instead of a mix of two replays. The length is
    // set again only after the bytes are in place, and a text beyond 512 bytes is cut.
    gReplayLength = 0;
    std::memcpy(gReplay.data(), said.data(), std::min(said.size(), gReplay.size()));
    gReplayLength = std::min(said.size(), gReplay.size());
    const std::lock_guard lock(mMutex);
    mReplay = std::move(replay);
}

void Watchdog::Watch(const std::stop_token& stop) {
    std::mutex sleeping;
    std::condition_variable_any wakeUp;
    // No count of frames equals -1, so the first pass always starts the clock afresh.
    int framesSeen = -1;
    auto since = std::chrono::steady_clock::now();
    for (std::unique_lock lock(sleeping); !stop.stop_requested();) {
        // The predicate never comes true: the wait ends after a second or as soon as a stop is
        // requested, so the destructor need not sit out the second.
        wakeUp.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        const auto now = std::chrono::steady_clock::now();
        if (const int frames = mFramesEnded; frames != framesSeen) {
            framesSeen = frames;
            since = now;
        } else if (now - since > kLongestFrame) {
            const std::lock_guard replayLock(mMutex);
            fmt::print(stderr, "\nNo frame has ended in {1} s since frame {0}: it hangs. {2}\n", framesSeen,
                       kLongestFrame.count(), mReplay);
            std::fflush(stderr);
            std::abort();
        }
    }
}

EngineCensus EngineCensus::Take(const SceneObject* apart) {
    // Garbage that the scripts have already dropped would otherwise look like growth. Without a
    // Lua state there is nothing to collect.
    if (lua_State* L = LuaToAddonMgr::m_L) lua_gc(L, LUA_GCCOLLECT, 0);
    EngineCensus census{
        .routines = Scheduler::Count(), .tweens = Tweens::Count(), .scriptObjects = HostObjects::Count()};
    CountActive(Scene::Roots(), apart, census);
    return census;
}

bool EngineCensus::HasGrownFrom(const EngineCensus& before) const {
    // The players of sounds that are still ending.
    constexpr std::size_t kObjectsInFlux = 8;
    constexpr int kScriptObjectsInFlux = 80;
    // Routines and tweens get no slack, the others a little: after 100 active objects, 108 still
    // pass and 109 count as growth.
    return routines > before.routines || tweens > before.tweens ||
           activeObjects > before.activeObjects + kObjectsInFlux ||
           scriptObjects > before.scriptObjects + kScriptObjectsInFlux;
}

std::string EngineCensus::Describe() const {
    return fmt::format("{} active objects and {} set apart, {} routines, {} tweens, {} script objects", activeObjects,
                       apartObjects, routines, tweens, scriptObjects);
}

LeftLevels::LeftLevels() {
    Engine::FrameEnded().Subscribe(this, [this] { Notice(); });
}

LeftLevels::~LeftLevels() {
    Engine::FrameEnded().Unsubscribe(this);
}

void LeftLevels::Notice() {
    // The manager keeps the last level, left or not, until the next one starts.
    const Board* board = LevelManager::CurrentBoard();
    const Level* level = board ? &board->mCurrentLevel : nullptr;
    // Still the same level, or still none. A followed level that has been freed locks to null and
    // is not recorded as left.
    if (level == mCurrent.lock().get()) return;
    if (const std::shared_ptr<const Level> left = mCurrent.lock())
        mLeft.push_back({left, left->mLevelNo, Time::Frame(), Time::Now()});
    mCurrent = level ? level->weak_from_this() : std::weak_ptr<const Level>();
}

std::vector<std::string> LeftLevels::TakeHeld(double leftBefore) {
    std::vector<std::string> held;
    // Freed levels hold nothing any more. Dropping them first keeps them out of mMostAlive and
    // leaves only levels whose lock() below gives an object.
    std::erase_if(mLeft, [](const Left& left) { return left.level.expired(); });
    mMostAlive = std::max(mMostAlive, mLeft.size());
    std::erase_if(mLeft, [&](const Left& left) {
        if (left.time >= leftBefore) return false;
        std::string holds;
        for (const auto& [name, count] : BusyCounts(left.level.lock()->CurrentBoard.Busy())) {
            if (count != 0) holds += fmt::format(", {} {}", count, name);
        }
        // A level without holds stays in the list and is looked at again next time, until it is
        // freed. One with holds is reported once and then removed.
        if (holds.empty()) return false;
        held.push_back(fmt::format("level {}, left in frame {}, still counts{}", left.levelNo, left.frame, holds));
        return true;
    });
    return held;
}

}  // namespace kw
