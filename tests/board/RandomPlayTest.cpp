// Seeded random play. KITEWAVE_PLAY_GAMES sets the number of games of each test and KITEWAVE_SEED its first seed. In
// place of a number of games, KITEWAVE_PLAY_MOVES sets the number of moves of all five tests together: each plays on
// until its random player has tapped a fifth of that many times. A game fails on a hang, on an error logged, on a
// board that does not come to rest or ends unsoundly, and on a busy counter that a level still holds long after it was
// left.

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "board/goals/CollectGoalHelper.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "support/AutoPlayTest.h"
#include "support/LongRun.h"
#include "support/RandomLevel.h"

namespace kw {
namespace {

// Longer than any effect lasts.
constexpr int kAftermathSeconds = 10;
constexpr int kQuietLevelNo = 901;
constexpr int kTests = 5;

using Census = std::map<std::string, int>;

void CountActive(std::span<SceneObject* const> objects, Census& census) {
    for (const SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        std::string name = object->Name();
        std::erase_if(name, ::isdigit);
        ++census[name];
        CountActive(object->Children(), census);
    }
}

void FindItems(std::span<SceneObject* const> objects, std::vector<const AbstractBlock*>& items) {
    for (SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        // A corner of the big doll may lie over a hole.
        const auto* item = object->GetComponent<AbstractBlock>();
        const bool isOverHole =
            item && item->IsPlaceholder() && item->CurrentBlockSpace() && !item->CurrentBlockSpace()->GetIsNormal();
        if (item && !isOverHole) items.push_back(item);
        FindItems(object->Children(), items);
    }
}

class RandomPlayTest : public AutoPlayTest {
protected:
    void SetUp() override {
        AutoPlayTest::SetUp();
        WriteLevel(TestLevel({"PPO", "OOP"}).Set("redcube", 1).Drops("R"), kQuietLevelNo);
        LoadQuietLevel();
        WaitOutEffects();
        CountActive(Scene::Roots(), mQuietScene);
        mQuietEngine = EngineCensus::Take();
    }

    void ForEachSeed(int usualGames, const std::function<void(int seed)>& play) {
        const int first = NumberFromEnvironment("KITEWAVE_SEED", 1);
        const int games = NumberFromEnvironment("KITEWAVE_PLAY_GAMES", usualGames);
        const int moves = NumberFromEnvironment("KITEWAVE_PLAY_MOVES", 0) / kTests;
        const auto isDone = [&](int seed) { return moves > 0 ? mRandomMoves >= moves : seed >= first + games; };
        int seed = first;
        for (; !isDone(seed) && !HasFailure(); ++seed) {
            const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
            const std::string replay = fmt::format(
                "Replay with KITEWAVE_SEED={} KITEWAVE_PLAY_GAMES=1 and no KITEWAVE_PLAY_MOVES "
                "--gtest_filter={}.{}",
                seed, test.test_suite_name(), test.name());
            SCOPED_TRACE(replay);
            mWatchdog.SetReplay(replay);
            EXPECT_NO_THROW(play(seed));
            EXPECT_EQ(mLog.TakeErrors(""), 0) << "KITEWAVE_TEST_LOG=1 shows the errors";
            for (const std::string& held : mLeftLevels.TakeHeld(Time::Now() - kAftermathSeconds))
                ADD_FAILURE() << held << " in frame " << Time::Frame();
        }
        fmt::print("{} games from seed {}, {} random moves, at most {} left levels alive\n", seed - first, first,
                   mRandomMoves, mLeftLevels.MostAlive());
    }

    void StartRandomLevel(int seed) {
        Random random(seed);
        WriteLevel(RandomLevel(random));
        Start(kLevelNo, seed);
    }

    void WaitOutEffects() {
        constexpr int kFramesPerSecond = 10;
        for (int frame = 0; frame < kAftermathSeconds * kFramesPerSecond; ++frame)
            StepLongFrame(1.0 / kFramesPerSecond);
    }

    void ExpectSoundEnding() {
        WaitOutEffects();
        Settle();
        const Board& board = GetBoard();
        SCOPED_TRACE(Describe());
        EXPECT_LE(EventCount("KITEWAVE_PUZZLE_CLEARED"), 1);
        EXPECT_TRUE(IsWon() || !CollectGoalHelper(GetBoard()).IsCollectGoalsReached());
        for (const auto& [goal, target] : board.mCurrentLevel.mCollectGoalsDic) {
            // A cube goal stays met when a mimic raises its target afterwards.
            EXPECT_FALSE(IsWon() && goal > CollectGoal::GreenCube && board.CanBeCollectGoal(goal))
                << "won without goal " << static_cast<int>(goal);
        }

        std::vector<const AbstractBlock*> items;
        FindItems(Scene::Roots(), items);
        for (const BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
            SCOPED_TRACE(fmt::format("cell {}, {}", cell->X, cell->Y));
            const AbstractBlock* item = cell->CurrentBlock();
            if (!item) {
                EXPECT_FALSE(cell->mIsFilling) << "was not refilled";
                continue;
            }
            EXPECT_TRUE(item->StandsIn(*cell));
            EXPECT_EQ(std::erase(items, item), 1u) << "holds an item that does not show";
            const BlockSpace* below = cell->FirstExistingBottomCell;
            EXPECT_FALSE(below && below->IsEmpty() && !cell->HasJail() && cell->CanItemFallFromThisCell())
                << "holds an item in mid-air";
        }
        for (const AbstractBlock* stray : items) ADD_FAILURE() << stray->Owner().Name() << " shows but has no cell";
    }

    static void LoadQuietLevel() { LoadAsTheScriptsDo(kQuietLevelNo); }

    // Nothing of the last level is left in the scene, or happens to this one.
    void ExpectQuietLevel() {
        const std::size_t eventsBefore = mEvents.size();
        WaitOutEffects();
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(Picture(), "PPO/OOP");
        EXPECT_EQ(GetBoard().mScore, 0);
        for (const NamedEvent& event : std::span(mEvents).subspan(eventsBefore))
            EXPECT_EQ(event.name, "KITEWAVE_PUZZLE_READY");

        Census extra;
        CountActive(Scene::Roots(), extra);
        for (const auto& [name, count] : mQuietScene) extra[name] -= count;
        std::erase_if(extra, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(extra, Census());
        const EngineCensus engine = EngineCensus::Take();
        EXPECT_LE(engine.routines, mQuietEngine.routines);
        EXPECT_LE(engine.tweens, mQuietEngine.tweens);

        // No booster is armed any more.
        TapCell(0, 0);
        EXPECT_EQ(GetBoard().mMovesPerformed, 1);
    }

    Census mQuietScene;
    EngineCensus mQuietEngine;
    Watchdog mWatchdog;
    LeftLevels mLeftLevels;
};

TEST_F(RandomPlayTest, EveryGameOnARandomBoardEndsSoundly) {
    ForEachSeed(100, [this](int seed) {
        StartRandomLevel(seed);
        PlayAtRandom();
        ExpectSoundEnding();
    });
}

TEST_F(RandomPlayTest, EveryGameOfTheCampaignEndsSoundly) {
    const std::vector<int> levels = CampaignLevels();
    ForEachSeed(static_cast<int>(levels.size()), [&](int seed) {
        Start(levels[seed % levels.size()], seed);
        PlayAtRandom();
        ExpectSoundEnding();
    });
}

TEST_F(RandomPlayTest, ALevelLoadedAtAnyMomentIsClean) {
    ForEachSeed(100, [this](int seed) {
        StartRandomLevel(seed);
        // Some games are left early, and some during their win if they have one.
        const bool awaitsWin = seed % 3 == 0;
        const double delay = mChance.Range(0.f, awaitsWin ? 6.f : 10.f);
        double leaveAt = Time::Now() + delay;
        PlayAtRandom([&] {
            if (awaitsWin && !GetBoard().mInWinState) leaveAt = Time::Now() + delay;
            return Time::Now() > leaveAt;
        });
        if (seed % 2 == 0) Lua("BlockPuzzle.ClearBoadUi()");
        if (seed % 4 == 0) Step(mChance.Range(1, 30));
        LoadQuietLevel();
        ExpectQuietLevel();
    });
}

TEST_F(RandomPlayTest, ALevelLoadedFromInsideAnyEventIsClean) {
    constexpr const char* kEvents[] = {"KITEWAVE_USEITEM", "KITEWAVE_GAINSTAR", "KITEWAVE_PUZZLE_CLEARSTART",
                                       "KITEWAVE_PUZZLE_FAIL", "KITEWAVE_PUZZLE_CLEARED"};
    // The events from this one on leave the level, and all but walled-in games raise one of the last two.
    std::size_t firstToLeave = std::size(kEvents);
    for (std::size_t index = 0; index < std::size(kEvents); ++index) {
        OnEvent(kEvents[index], [&firstToLeave, index, never = firstToLeave] {
            if (index < firstToLeave) return;
            firstToLeave = never;
            LoadQuietLevel();
        });
    }
    ForEachSeed(80, [&](int seed) {
        StartRandomLevel(seed);
        firstToLeave = seed % (std::size(kEvents) - 1);
        PlayAtRandom([&] { return firstToLeave == std::size(kEvents); });
        if (std::exchange(firstToLeave, std::size(kEvents)) == std::size(kEvents)) ExpectQuietLevel();
    });
}

TEST_F(RandomPlayTest, ASeedPlaysTheSameWhateverWasPlayedBefore) {
    const auto play = [this](int seed) {
        StartRandomLevel(seed);
        return PlayAtRandom();
    };
    ForEachSeed(20, [&](int seed) {
        const std::vector<std::string> first = play(seed);
        play(-seed);
        const std::vector<std::string> second = play(seed);
        const auto [one, other] = std::ranges::mismatch(first, second);
        if (one != first.end() && other != second.end()) FAIL() << *one << "became " << *other;
        EXPECT_EQ(first.size(), second.size());
    });
}

}  // namespace
}  // namespace kw
