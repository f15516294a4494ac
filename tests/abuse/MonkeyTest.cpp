#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Collider.h"
#include "engine/scene/Scene.h"
#include "foundation/BrulUI2DParent.h"
#include "playscene/views/BlockSpaceUi.h"
#include "support/GreedyPlayer.h"
#include "support/LongRun.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

constexpr int kSeeds = 4;
// Long enough for the effects of the last click to end.
constexpr double kRestAtHomeSeconds = 5;
// A run goes home this many times, and levels are played out between.
constexpr int kVisitsHome = 10;
constexpr int kFewestFramesAway = 1000;
// A run this long per monkey has come upon every screen that it can reach; at half of it, some seeds have not yet won
// or lost a level.
constexpr int kFramesToSeeAll = 50000;
// Longer than anything that a left level still does.
constexpr double kSecondsOfAftermath = 10;

// All that a player can open. The loading screen is gone before the monkeys start.
constexpr std::array kScreens = {"BuyPopup",  "MapScreen",       "OutOfMovesPopup", "PausePopup", "PlayScreen",
                                 "QuitPopup", "SettingsPopup",   "StartPopup",      "StorePopup", "TitleScreen",
                                 "Toast",     "TutorialOverlay", "WheelPopup",      "WinPopup"};
// A new player's first levels are generous, and the stock of boosters that it starts with lasts.
const std::set<std::string_view> kScreensOfTheRich = {"BuyPopup", "OutOfMovesPopup"};
// What every monkey opens, in a short run too.
constexpr std::array kEveryMonkeysScreens = {"TitleScreen", "MapScreen", "StartPopup", "PlayScreen", "PausePopup"};

// Clicks, drags and back keys at random over the whole game. KITEWAVE_MONKEY_FRAMES is the number of frames of all
// monkeys together, and KITEWAVE_SEED moves their seeds. A monkey fails on a crash, on a frame that hangs, on a logged
// error, and on a leak: it goes home now and then, where the engine must hold no more than it did the first time and
// the map, which shows the levels won, no more than it does opened afresh; and every level that it left must be freed,
// with the busy holds that it gave out.
class MonkeyTest : public ScreensTest, public testing::WithParamInterface<int> {
protected:
    MonkeyTest() { mOptions.seed = mSeed; }

    Vec2 Anywhere() { return {mRandom.Range(0, mOptions.width), mRandom.Range(0, mOptions.height)}; }

    // Most of the screen does nothing, so most clicks go to something that might.
    template <class Kind>
    Vec2 OnSome() {
        std::vector<Vec2> points;
        for (const Collider* collider : Collider::All()) {
            if (!dynamic_cast<const Kind*>(collider)) continue;
            const Vec2 point = WindowPointOf(collider->Owner());
            if (Rect{{}, Vec2(mOptions.width, mOptions.height)}.Contains(point)) points.push_back(point);
        }
        return points.empty() ? Anywhere() : points[mRandom.Range(0, static_cast<int>(points.size()))];
    }

    // Random clicks seldom make a move, and the screens at the end of a level want many: good ones for a win, and any
    // for a loss.
    static const Board* BoardInPlay() {
        const Board* board = LevelManager::CurrentBoard();
        return board && !board->IsRetired() ? board : nullptr;
    }

    Vec2 OnACell() {
        const Board* board = BoardInPlay();
        if (!board) return Anywhere();
        const auto cells = board->CurrentBlockSpaceGrid.WalkOnExistings();
        const BlockSpace* cell = mRandom.Range(0, 2) == 0 ? GreedyPlayer::ChooseTap(*board)
                                                          : cells[mRandom.Range(0, static_cast<int>(cells.size()))];
        return cell && cell->CurrentBlockSpaceUi ? WindowPointOf(cell->CurrentBlockSpaceUi->Owner()) : Anywhere();
    }

    void Act() {
        const int roll = mRandom.Range(0, 100);
        if (BoardInPlay() && mRandom.Range(0, 2) == 0) {
            Tap(OnACell());
        } else if (roll < 55) {
            Tap(OnSome<BoxCollider2D>());
        } else if (roll < 80) {
            Tap(OnSome<BoxCollider>());
        } else if (roll < 86) {
            Click(Anywhere(), mRandom.Range(0, 3));
        } else if (roll < 93) {
            const Vec2 from = OnSome<Collider>();
            Drag(from, Anywhere(), 4);
        } else if (roll < 95) {
            const Vec2 held = OnSome<Collider>();
            Press(held, 1);
            Tap(OnSome<Collider>());
            Release(held, 1);
        } else {
            PressKey(Key::Escape);
        }
    }

    // Chance finds every monkey's screens only in a long run, so now and then a monkey that has not seen them all takes
    // a step towards them: from the title to the map, to the start dialog, into the level and into its pause dialog.
    bool StepTowardsUnseen(const std::set<std::string>& seen) {
        constexpr int kOneStepIn = 8;
        const bool hasSeenAll =
            std::ranges::all_of(kEveryMonkeysScreens, [&](const char* screen) { return seen.contains(screen); });
        if (hasSeenAll || mRandom.Range(0, kOneStepIn) != 0 || Eval<bool>("Flow.IsLeaving()")) return false;
        if (BoardInPlay() && !IsOpen("PausePopup")) {
            PressKey(Key::Escape);
            return true;
        }
        constexpr std::array<std::pair<const char*, const char*>, 3> kWays = {
            {{"StartPopup", "StartPopup/Body/Play"},
             {"MapScreen", "MapScreen/Bottom/Play"},
             {"TitleScreen", "TitleScreen/Pulse/Play"}}};
        for (const auto& [screen, button] : kWays) {
            if (!IsOpen(screen)) continue;
            try {
                ClickOn(button);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        }
        return false;
    }

    // As the pause dialog does, from wherever the monkey is. The map shows the levels won, so what it holds is counted
    // apart.
    EngineCensus GoHome() {
        EXPECT_TRUE(StepUntil([] { return !Eval<bool>("Flow.IsLeaving()"); })) << "the game never ends a change";
        Lua("Flow.GoHome()");
        AwaitFrame("MapScreen");
        StepSeconds(kRestAtHomeSeconds);
        return EngineCensus::Take(&WidgetAt("MapScreen"));
    }

    // What the map shows besides its fixed parts: the places won, the place reached and whether the wheel is ready.
    static std::string Progress() {
        return Lua(
            "local won = {} for place = 1, Campaign.Count() do won[place] = Campaign.Stars(place) > 0 and 1 or 0 end "
            "return table.concat(won), Campaign.Reached(), Wheel.SecondsLeft() == 0");
    }

    // A leak grows from visit to visit, the map from level to level won: the engine holds no more than it did at the
    // first visit, and the map no more than a map opened for the first time with the same progress. A map opened
    // afresh holds no more than the first one opened with that progress did, or a leak that every new map takes up
    // would pass for progress.
    void CheckHome(std::optional<EngineCensus>& first) {
        const EngineCensus census = GoHome();
        BrulUI2DParent::DestroyCSFrame("MapScreen");
        const EngineCensus afresh = GoHome();
        const auto [firstAfresh, isNew] = mMapsAfresh.emplace(Progress(), afresh.apartObjects);
        if (!first) first = census;
        const std::string told = fmt::format(
            "at home in frame {}: {} after {}; a map opened afresh holds {}, and held {} with this progress",
            Time::Frame(), census.Describe(), first->Describe(), afresh.apartObjects, firstAfresh->second);
        EXPECT_FALSE(census.HasGrownFrom(*first)) << told;
        EXPECT_LE(census.apartObjects, afresh.apartObjects) << told;
        EXPECT_LE(afresh.apartObjects, firstAfresh->second) << told;
    }

    static void NoteScreens(std::set<std::string>& seen) {
        if (!BrulUI2DParent::ParentCanvas) return;
        for (const SceneObject* frame : BrulUI2DParent::ParentCanvas->Children()) {
            if (IsOpen(frame->Name())) seen.insert(frame->Name());
        }
    }

    void Run(int frames) {
        std::set<std::string> screensSeen;
        NoteScreens(screensSeen);
        std::optional<EngineCensus> atHome;
        LeftLevels leftLevels;
        int errors = mLog.UnexpectedErrors();
        const int framesAway = std::max(kFewestFramesAway, frames / kVisitsHome);
        for (int nextVisit = Time::Frame() + framesAway; Time::Frame() < frames && !HasFailure();) {
            if (!StepTowardsUnseen(screensSeen)) Act();
            Step(mRandom.Range(0, 2) * mRandom.Range(0, 30));
            NoteScreens(screensSeen);
            for (const std::string& held : leftLevels.TakeHeld(Time::Now() - kSecondsOfAftermath))
                ADD_FAILURE() << held << " in frame " << Time::Frame();
            if (const int now = mLog.UnexpectedErrors(); now != errors) {
                ADD_FAILURE() << "logged an error in frame " << Time::Frame();
                errors = now;
            }
            if (Time::Frame() >= nextVisit) {
                CheckHome(atHome);
                nextVisit = Time::Frame() + framesAway;
            }
        }
        fmt::print("seed {} saw {}\n", mSeed, fmt::join(screensSeen, ", "));
        for (const char* screen : kEveryMonkeysScreens) EXPECT_TRUE(screensSeen.contains(screen)) << screen;
        if (frames >= kFramesToSeeAll) {
            for (const char* screen : kScreens) {
                const bool isWithinReach = IsRich() || !kScreensOfTheRich.contains(screen);
                EXPECT_TRUE(!isWithinReach || screensSeen.contains(screen)) << screen;
            }
        }
        EXPECT_TRUE(StepUntil([] { return FadeAlpha() == 0; })) << "the screen stays dark";
    }

    // Every other monkey has come far and is rich, which opens every screen to it.
    bool IsRich() const { return mSeed % 2 == 0; }

    const int mSeed = NumberFromEnvironment("KITEWAVE_SEED", 0) + GetParam();
    Random mRandom{static_cast<std::uint64_t>(mSeed)};
    Watchdog mWatchdog;
    // By the progress that the map shows.
    std::map<std::string, std::size_t> mMapsAfresh;
};

TEST_P(MonkeyTest, BreaksNothing) {
    const int frames = NumberFromEnvironment("KITEWAVE_MONKEY_FRAMES", 40000);
    const std::string replay = fmt::format(
        "Replay with KITEWAVE_SEED={} KITEWAVE_MONKEY_FRAMES={} --gtest_filter=Seeds/MonkeyTest.BreaksNothing/0",
        mSeed - 1, frames);
    SCOPED_TRACE(replay);
    mWatchdog.SetReplay(replay);

    if (IsRich()) {
        std::vector<std::string> stars;
        for (int level = 1; level < 400; ++level) stars.push_back(fmt::format(R"("{}": 2)", level));
        WriteProfile(fmt::format(R"({{"goods": {{"coins": 50000}}, "stars": {{{}}}}})", fmt::join(stars, ",")));
    }
    Launch();
    EXPECT_NO_THROW(Run(frames / kSeeds));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Range(1, kSeeds + 1));

}  // namespace
}  // namespace kw
