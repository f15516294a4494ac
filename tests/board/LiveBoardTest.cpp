// The board's managers at work, frame by frame, on the play screen.

#include <algorithm>
#include <set>

#include "board/blocks/SolidColorItem.h"
#include "board/managers/CollectManager.h"
#include "board/managers/HintManager.h"
#include "board/managers/LevelManager.h"
#include "board/match/MatchGroup.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/Label.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/effects/ShakeAnimation.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/views/BoardFooter.h"
#include "resources/loading/Welm3AssetInfo.h"
#include "support/PlayTest.h"
#include "support/Withhold.h"

namespace kw {
namespace {

using testing::MatchesRegex;

constexpr auto kFail = "KITEWAVE_PUZZLE_FAIL";
constexpr auto kCleared = "KITEWAVE_PUZZLE_CLEARED";

// The fixture gathers what these tests ask of a playing board. Most of them load a small TestLevel
// whose rows are written from top to bottom, tap a cell with y counted from the bottom, step time
// forward and compare Picture(), which joins the rows with '/'. The helpers turn what a player
// would see, such as marks, hints and the move label, into short strings, so that a failed
// comparison shows the whole row at once.
class LiveBoardTest : public PlayTest {
protected:
    // One letter for each cube of the bottom row.
    template <class Letter>
    static std::string BottomRow(Letter letterOf) {
        std::string row;
        for (int x = 0; x < GetBoard().CurrentBlockSpaceGrid.XLength(); ++x) {
            // The item is dereferenced unchecked, so the bottom row must be full of cubes when
            // this runs: no hole, empty cell or power-up.
            row += letterOf(*ItemAt<SolidColorItem>(x, 0));
        }
        return row;
    }

    // 0 for a plain cube; 1, 2 and 3 for the marks of a rocket, a bomb and a wind ball.
    static std::string Marks() {
        // The mark is read from the last character of the sprite's name, so renaming the cube
        // sprites changes what the marks tests see.
        return BottomRow([](SolidColorItem& cube) { return cube.CurrentSpriteRenderer->GetSprite()->Name().back(); });
    }

    static std::string Wiggling() {
        return BottomRow([](SolidColorItem& cube) {
            return cube.ParentContainer->GetComponent<Animator>()->GetInteger("STATE") == 1 ? '~' : '_';
        });
    }

    static std::string MovesShown() { return BoardUiPuzzle::main->mMovesGoalText->Text(); }

    static std::string Sorted(std::string letters) {
        std::ranges::sort(letters);
        return letters;
    }

    // Nothing of an earlier level is left on this one, or happens to it later.
    void ExpectUntouched(const std::string& picture) {
        // Six seconds give leftover falls, effects or delayed calls of the earlier level time to
        // show themselves before anything is compared.
        StepSeconds(6);
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(Picture(), picture);
        EXPECT_EQ(GetBoard().mScore, 0);
        EXPECT_EQ(MovesShown(), "50");
        // Upper-case letters in the picture stand for cubes, so "PPO/OOP" asks for exactly 6
        // instances. A cube that has left the grid but is still alive raises the count and fails
        // here.
        EXPECT_EQ(InstanceCount("SolidColorItem"), std::ranges::count_if(picture, ::isupper));
    }
};

TEST_F(LiveBoardTest, AGroupCostsOneMoveAndLeavesThePowerUpOfItsSize) {
    // The right-hand column is a regular expression, because a rocket may lie either way and '.'
    // and '*' need escaping to be taken literally.
    const struct {
        int cubes;
        const char* left;
    } cases[] = {{1, "R"}, {2, "\\."}, {4, "\\."}, {5, "[-|]"}, {7, "\\*"}, {9, "r"}};
    for (const auto& [cubes, left] : cases) {
        // The two jailed blue cubes stay in the upper row, so nothing falls into the cells that
        // the group empties. Holes fill up the lower row: 5 cubes give "RRRRR####".
        Load(TestLevel({"BB#######", (std::string(cubes, 'R') + std::string(9 - cubes, '#'))})
                 .Cover("jail", {"jj.......", "........."}));
        Play(0, 0);
        // The upper row takes 9 characters and the '/' one more, so index 10 is the tapped cell
        // (0, 0).
        EXPECT_THAT(Picture().substr(10, 1), MatchesRegex(left)) << cubes << " cubes";
        EXPECT_EQ(MovesShown(), cubes == 1 ? "50" : "49") << cubes << " cubes";
        // A lone cube survives its tap and is counted with the two jailed ones, which makes 3. In
        // the other cases only the jailed pair is left, since a power-up is no SolidColorItem.
        EXPECT_EQ(InstanceCount("SolidColorItem"), cubes == 1 ? 3 : 2);
    }
}

TEST_F(LiveBoardTest, TheRocketTutorialsRocketsHaveFixedDirections) {
    const struct {
        int x, y;
        char rocket;
    } cases[] = {{1, 4, '|'}, {3, 3, '|'}, {4, 6, '|'}, {5, 2, '-'}};
    // A direction drawn at random could match by luck. With two equally likely directions, 16
    // rockets in a row would come out right about once in 65536 runs.
    for (int round = 0; round < 4; ++round) {
        for (const auto& [x, y, rocket] : cases) {
            TestLevel level(9, std::vector(63, 0));
            // Together with the cube at x - 1 this makes a row of five, the size that leaves a
            // rocket in the tapped cell. For (1, 4) the row spans columns 0 to 4.
            for (int column = x; column < x + 4; ++column) level.Tile(column, y, 2);
            Load(level.Tile(x - 1, y, 2), 2);
            TapCell(x, y);
            // The grid is 9 wide and 7 high, so a row takes 10 characters with its '/', and the
            // top row, y = 6, comes first. Cell (1, 4) is at (6 - 4) * 10 + 1 = 21.
            EXPECT_EQ(Picture()[(6 - y) * 10 + x], rocket) << x << ", " << y;
        }
    }
}

TEST_F(LiveBoardTest, ColumnsFallThroughHolesAndStopAtJailsAndBags) {
    Load(TestLevel({"BGYP", "#OBG", "RRRR"})
             .Cover("jail", {"....", ".j..", "...."})
             .Cover("bag", {"....", "..u.", "...."})
             .Drops("Y"));
    Play(0, 0);
    // In column 0 the B passes the hole and lands at the bottom. The jailed O and the bagged B
    // keep their places, so the cells below them stay empty, and so do the cubes above them.
    // Column 3 has no obstacle, moves down by one and gets a Y on top.
    EXPECT_EQ(Picture(), "YGYY/#OBP/B..G");
}

TEST_F(LiveBoardTest, EmptyCellsWaitForTheFirstMoveAndAClosedCellForItsRelease) {
    constexpr int kToyWithoutItem = 68;
    Load(TestLevel({"B..", "..G", "RRG"}).Tile(1, 1, kToyWithoutItem).Drops("Y"));
    StepSeconds(1);
    EXPECT_EQ(Picture(), "B../..G/RRG");

    // The hold keeps falling items out of the corner while the rest of the board refills. It is
    // taken before the tap, because the B above would otherwise drop straight in.
    BusyHold closed = Cell(0, 0).RejectsFallInside();
    TapCell(0, 0);
    StepSeconds(2);
    // The B stops one cell above the closed corner. Column 1, which had gaps from the start, is
    // filled only now that a move has been made.
    EXPECT_EQ(Picture(), "YYY/BYG/.YG");
    closed.Release();
    // This move clears the two G of column 2, and the same settling brings the B down into the
    // reopened corner.
    Play(2, 0);
    EXPECT_EQ(Picture(), "YYY/YYY/BYY");
}

TEST_F(LiveBoardTest, GravityWaitsOutAPauseButIsNotWokenUnderAFillingBlocker) {
    Load(TestLevel({"B", "R", "R"}).Drops("Y"));
    BusyHold pause = GetBoard().IncreaseWaitFallBlocker();
    TapCell(0, 0);
    StepSeconds(1);
    EXPECT_EQ(Picture(), "B/./.");
    pause.Release();
    Settle();
    EXPECT_EQ(Picture(), "Y/Y/B");

    BusyHold filling = GetBoard().IncreaseFillingBlocker();
    AbstractBlock& bottom = *ItemAt(0, 0);
    // The cube is taken out by hand rather than by a tap, so no move or blast asks for a fall. The
    // gap that remains afterwards shows that releasing the filling hold does not ask for one
    // either.
    bottom.SetCurrentBlockSpace(nullptr);
    bottom.ReCycledSelf();
    filling.Release();
    StepSeconds(1);
    EXPECT_EQ(Picture(), "Y/Y/.");
}

TEST_F(LiveBoardTest, RefillsEnterFromAboveTheScreenInAStackThatNeverOverlaps) {
    Load(TestLevel({"R", "R", "R", "R"}).Drops("B"));
    TapCell(0, 0);
    // Right after the tap the new top cube already belongs to cell (0, 3), while its object still
    // waits at a world height above 1.
    EXPECT_GT(ItemAt(0, 3)->Owner().Position().y, 1);
    // The loop below runs only while the fall counter is held, so the fall needs a few frames to
    // get under way first. Otherwise the loop could end without having compared anything.
    Step(4);
    while (GetBoard().Busy().mFallCounter.IsHeld()) {
        for (int y = 1; y < 4; ++y) {
            // Neighbours may close up a little during the fall, but by less than 15 percent of a
            // cell.
            const float gap = ItemAt(0, y)->Owner().Position().y - ItemAt(0, y - 1)->Owner().Position().y;
            ASSERT_GT(gap, 0.85f * BoardFooter::CellWorldSize());
        }
        Step();
    }
    Settle();
}

TEST_F(LiveBoardTest, ItemsThatAppearOrLandWhileTheBoardShakesEndInTheirCells) {
    Load(TestLevel({"BGG", "GRR", "RRR"}).Drops("Y"));
    // The shake moves the parent of the board for 1.5 seconds, across the moment when the rocket
    // appears and the refills land. A place worked out in world space from a shaken parent would
    // leave an item beside its cell.
    BoardUiPuzzle::main->CrossControl->AddComponent<ShakeAnimation>().Shake(1.5f, 8, 16, ShakeAnimation::Direction::XY);
    TapCell(0, 0);
    StepSeconds(2);
    EXPECT_THAT(Picture(), MatchesRegex("BYY/GYY/[-|]GG"));
    EXPECT_EQ(Unrest(), "");
}

TEST_F(LiveBoardTest, ItemsShuffledWhileTheBoardShakesEndInTheirCells) {
    Load(TestLevel({"BGB", "GBG", "RRR"}));
    // Clearing the red row leaves a checkerboard of B and G without a pair and without refills,
    // which calls for the shuffle. The 4-second shake starts at once so that it overlaps it.
    TapCell(0, 0);
    BoardUiPuzzle::main->CrossControl->GetOrAddComponent<ShakeAnimation>().Shake(4, 8, 16,
                                                                                 ShakeAnimation::Direction::XY);
    Settle();
    EXPECT_EQ(mLog.Count("Shuffle completed."), 1);
}

TEST_F(LiveBoardTest, AColumnThatRunsDrySettlesAndTheLevelCanStillBeLost) {
    Load(TestLevel({"BB", "RR"})
             .Set("maxMoves", 1)
             .Group("group1", R"("useForDrop": "yes", "dropAmount": 1)", R"({"gid": 1})"));
    Play(0, 0);
    // The drop group may give one cube in all. It goes to column 0, column 1 stays open, and the
    // board still has to come to rest before the loss can be reported.
    EXPECT_EQ(Picture(), "Y./BB");
    EXPECT_EQ(EventCount(kFail), 1);
}

TEST_F(LiveBoardTest, DropsThatBuildNothingAreDrawnAgainButNotForEver) {
    constexpr int kHole = 0, kMissingGroup = 91, kToyWithoutItem = 68, kCastle = 81, kEmpty = 101;
    for (const int tile : {kHole, kMissingGroup, kToyWithoutItem, kCastle, kEmpty}) {
        SCOPED_TRACE(tile);
        const auto playWithDrops = [&](const std::string& objects) {
            Load(TestLevel({"BB", "RR"}).Set("maxMoves", 1).Group("group1", R"("useForDrop": "yes")", objects));
            Play(0, 0);
            EXPECT_EQ(EventCount(kFail), 1);
            return Picture();
        };
        // When nothing in the group can be built, the draws must end and leave the cells empty, or
        // the level would never settle and the loss would never come.
        EXPECT_EQ(playWithDrops(fmt::format(R"({{"gid": {}}})", tile)), "../BB");
        // The useless tile has a ratio of 10 and comes first, yet both cells end up with a Y, so a
        // failed draw has to be repeated instead of leaving a gap.
        EXPECT_EQ(playWithDrops(fmt::format(R"({{"gid": {}, "properties": {{"ratio": 10}}}}, {{"gid": 1}})", tile)),
                  "YY/BB");
    }
    EXPECT_GT(mLog.TakeErrors("SandCastleItem does not fit"), 0);
}

TEST_F(LiveBoardTest, AWrongTapRenewsTheDropsOfAMove) {
    // One drop is allowed per turn. The first move opens three cells, column 0 takes the only Y,
    // and columns 1 and 2 get nothing.
    Load(TestLevel({"GBB", "RRR"}).Group("group1", R"("useForDrop": "yes", "generatePerTurn": 1)", R"({"gid": 1})"));
    Play(0, 0);
    EXPECT_EQ(Picture(), "Y../GBB");
    BlockGroups& drops = GetBoard().mCurrentLevel.CurrentBlockGroups;
    EXPECT_FALSE(drops.CanDropIntoColumn(GetBoard(), 1));
    // The tap now hits the lone G, which costs no move, so the label stays at 49. It still renews
    // the allowance, and column 1 may be filled again.
    Play(0, 0);
    EXPECT_TRUE(drops.CanDropIntoColumn(GetBoard(), 1));
    EXPECT_EQ(MovesShown(), "49");
}

TEST_F(LiveBoardTest, ABigDollCountsAsOneToyOnTheBoard) {
    // The big doll covers four cells: the '5' and the three '+' that hold its other corners.
    // Counting cells instead of toys would give 4.
    Load(TestLevel({"++11", "5+RR", "BBBB"}));
    const BlockSpaceGrid& grid = GetBoard().CurrentBlockSpaceGrid;
    EXPECT_EQ(grid.CountSpecificToyOnBoard(BlockType::Toy5), 1);
    EXPECT_EQ(grid.CountSpecificToyOnBoard(BlockType::Toy1), 2);
}

TEST_F(LiveBoardTest, IconsOfAGoalWithoutAWidgetAreNotStaggered) {
    Load(TestLevel({"RRR"}).Set("redcube", 9));
    const Ref<CollectItemUi> left = CollectManager::GetCollectItem(CollectGoal::Vase, Cell(0, 0));
    const Ref<CollectItemUi> right = CollectManager::GetCollectItem(CollectGoal::Vase, Cell(2, 0));
    Step();
    // The level collects only red cubes, so the vase has no widget to fly to. Two icons that were
    // spaced out would have delays of 0 and 1, and the sum would be 1.
    EXPECT_EQ(left->mXDelay + right->mXDelay, 0);

    // They are no part of the next batch in their slot.
    const Ref<CollectItemUi> first = CollectManager::GetCollectItem(CollectGoal::RedCube, Cell(0, 0));
    const Ref<CollectItemUi> second = CollectManager::GetCollectItem(CollectGoal::RedCube, Cell(1, 0));
    Step();
    EXPECT_EQ(first->mXDelay + second->mXDelay, 1);
}

TEST_F(LiveBoardTest, TheBoardScanPutsEveryCellInOneGroupAtMost) {
    // A letter for each group, in the order found; '.' for a cell that is in none.
    const auto groups = [] {
        Board& board = GetBoard();
        const BlockSpaceGrid& grid = board.CurrentBlockSpaceGrid;
        std::string picture;
        for (int y = grid.YLength() - 1; y >= 0; --y) {
            for (int x = 0; x < grid.XLength(); ++x) {
                char letter = '.';
                char next = 'a';
                // The scan is repeated for each cell, and a later group overwrites the letter of
                // an earlier one. A cell that belonged to two groups would therefore show the
                // later letter and spoil the expected picture.
                for (const MatchGroup& group : board.mMatchCalculator.PopulateAllMatches(grid)) {
                    if (group.Contains(Cell(x, y))) letter = next;
                    ++next;
                }
                picture += letter;
            }
            if (y > 0) picture += '/';
        }
        return picture;
    };
    const auto nothing = [] {};
    // The letters follow a scan that goes up column 0 first, then column 1 and so on. In the first
    // case the B group reaches the V before the scan does, so V gets '.'. In "VR" the scan starts
    // at V, which then forms group a. The last two cases differ in who starts: a power-up that
    // cannot join stays alone when the scan begins with it, but is still taken in by a neighbour
    // that began earlier.
    const struct {
        TestLevel level;
        std::function<void()> prepare;
        const char* groups;
    } cases[] = {
        // Power-ups go together whatever their kind; a blocker that a group reached starts none of its own.
        {TestLevel({"BB*r", "RBV-", "RRYG"}), nothing, "bbdd/ab.d/aace"},
        {TestLevel({"VR"}), nothing, "ab"},
        {TestLevel({"RR"}).Cover("jail", {".j"}), nothing, "a."},
        {TestLevel({"RR"}), [] { ItemAt(1, 0)->mIsFalling = true; }, "aa"},
        {TestLevel({"-*"}), [] { ItemAt<SpecialItem>(0, 0)->mCanNotJoinToCombo = true; }, "ab"},
        {TestLevel({"*-"}), [] { ItemAt<SpecialItem>(1, 0)->mCanNotJoinToCombo = true; }, "aa"},
    };
    for (const auto& [level, prepare, expected] : cases) {
        Load(level);
        prepare();
        EXPECT_EQ(groups(), expected) << level.Text();
    }
}

TEST_F(LiveBoardTest, CubesAreMarkedWithWhatTheirGroupWouldLeave) {
    Load(TestLevel({"RRBBGGGGG", "RRBBGGGYY", "RYBBBGGYY"}).Drops("B"));
    Settle();
    // The group sizes give the marks: 5 R give 1, the lone Y gives 0, 7 B give 2, 10 G give 3 and
    // 4 Y give 0. Cubes in the upper rows count towards the group of a bottom cube.
    EXPECT_EQ(Marks(), "102223300");
    Play(8, 0);
    // The four Y are gone and the two G above them have dropped to the bottom. They still touch
    // the G group, which keeps its 10 cubes, so their mark is 3.
    EXPECT_EQ(Marks(), "102223333");
}

TEST_F(LiveBoardTest, ADeadBoardIsShuffledButNotBeforeTheFirstMove) {
    Load(TestLevel({"BGB", "GBG"}));
    StepSeconds(2);
    EXPECT_EQ(Picture(), "BGB/GBG");

    // A jailed power-up is no move.
    Load(TestLevel({"BGB#", "GBG#", "RRR*"}).Cover("jail", {"....", "....", "...j"}));
    TapCell(0, 0);
    ASSERT_TRUE(StepUntil([] { return GetBoard().Busy().mShuffleBlocker.IsHeld(); }));
    // The picture is taken while the shuffle still holds the board and must equal the one after
    // settling. The new order is thus fixed before the cubes arrive, and the tap in between must
    // change nothing.
    const std::string shuffled = Picture();
    TapCell(0, 0);
    Settle();
    EXPECT_EQ(Picture(), shuffled);
    // Sorting drops the order and keeps the contents: the shuffle may move cubes about, but not
    // add, lose or recolour any.
    EXPECT_EQ(Sorted(shuffled), Sorted("...#/BGB#/GBG*"));
    EXPECT_EQ(mLog.Count("Shuffle completed."), 1);
    EXPECT_FALSE(HintManager::IsArmed());
}

TEST_F(LiveBoardTest, ABoardWithoutTwoOfAColourIsReplacedAndShaken) {
    // The first drop may come only once and the second has no limit. The refill uses up the single
    // Y, so the replacement board can be built from B alone.
    Load(TestLevel({"RRG"}).Group("group1", R"("useForDrop": "yes")",
                                  R"({"gid": 1, "properties": {"min": 1, "max": 1}}, {"gid": 3})"));
    const Ref<SceneObject> area = BoardUiPuzzle::main->CrossControl;
    const Vec3 rest = area->LocalPosition();
    TapCell(0, 0);
    EXPECT_EQ(Picture(), "YBG");
    ASSERT_TRUE(StepUntil([&] { return area->LocalPosition() != rest; }));
    Settle();
    EXPECT_EQ(Picture(), "BBB");
    EXPECT_EQ(area->LocalPosition(), rest);
    // The cubes that were replaced must be gone from the scene as well as from the grid.
    EXPECT_EQ(InstanceCount("SolidColorItem"), 3);
}

TEST_F(LiveBoardTest, ABoardWhereNoTwoCubesCanTouchRestsInsteadOfShakingForEver) {
    Load(TestLevel({"RR#G"}));
    Play(0, 0);
    EXPECT_EQ(Picture(), "..#G");
}

TEST_F(LiveBoardTest, ABoardThatHasRunEmptyRestsSoThatItCanBeLeft) {
    Load(TestLevel({"RRBG"}));
    Play(0, 0);
    StepSeconds(1);
    // B and G have no partner, so they are taken away for a replacement. The level drops nothing,
    // and the row stays empty.
    EXPECT_EQ(Picture(), "....");
    EXPECT_FALSE(StepUntil([] { return GetBoard().AreThereActiveAnimations(); }, 2));
}

TEST_F(LiveBoardTest, EveryKindOfBoardIsLostWithTheLastMove) {
    const struct {
        const char* kind;
        TestLevel level;
        int shuffles;
    } cases[] = {
        {"with a group", TestLevel({"RRBB"}), 0},
        {"with a power-up", TestLevel({"RRG*"}), 0},
        {"with a combo", TestLevel({"RR**"}), 0},
        {"dead, and shuffled all the same", TestLevel({"RRBGB"}), 1},
        {"dead, without room for a pair", TestLevel({"RRB#B"}), 0},
        {"dead, without two of a colour", TestLevel({"RRBG"}), 0},
    };
    for (const auto& [kind, level, shuffles] : cases) {
        // The log runs on across the levels of this loop, so only the increase belongs to the
        // current case.
        const int earlierShuffles = mLog.Count("Shuffle completed.");
        Load(TestLevel(level).Set("maxMoves", 1));
        Play(0, 0);
        StepSeconds(1);
        EXPECT_EQ(EventCount(kFail), 1) << kind;
        EXPECT_EQ(mLog.Count("Shuffle completed.") - earlierShuffles, shuffles) << kind;
    }
}

TEST_F(LiveBoardTest, ALevelWithoutGoalsIsWonAtItsFirstSettle) {
    WriteOverride("zumi-package/zumi_0901.json", TestLevel({"RRBB"}).Set("maxMoves", 1).Text());
    Lua("BlockPuzzle.LoadLevel(901)");
    StepSeconds(1);
    // Having no goals must not win the level on loading; the check is made once a move has
    // settled. That move is also the last one allowed, and the win has to take precedence over the
    // loss.
    EXPECT_FALSE(GetBoard().IsWinning());
    Play(0, 0);
    EXPECT_EQ(EventCount(kCleared), 1);
    EXPECT_EQ(EventCount(kFail), 0);
}

TEST_F(LiveBoardTest, AnIdlePlayerIsShownTheLargestGroupAgainAndAgain) {
    Load(TestLevel({"RRBBBGY"}).Set("maxMoves", 0));
    const auto isShowing = [] { return Wiggling() != "_______"; };
    EXPECT_FALSE(StepUntil(isShowing, 4));
    TapCell(6, 0);
    // The tap on the lone Y makes no move, but the 4 seconds already waited are lost. The hint
    // must then come between 4.9 and 5.5 seconds later.
    EXPECT_FALSE(StepUntil(isShowing, 4.9)) << "any touch starts the wait over";
    ASSERT_TRUE(StepUntil(isShowing, 0.6));
    EXPECT_EQ(Wiggling(), "__~~~__");

    ASSERT_TRUE(StepUntil(std::not_fn(isShowing), 1));
    EXPECT_TRUE(StepUntil(isShowing, 1));
    EXPECT_EQ(EventCount(kFail), 0) << "0 moves are no limit";

    BoardUiPuzzle::main->SwitchBooster(UserTouchState::Hammer2DBooster);
    // A wiggle that began before the hammer was picked up gets a second to finish. After that, 7
    // seconds without a hint are longer than the usual wait, so the armed booster must be holding
    // it back.
    StepSeconds(1);
    EXPECT_FALSE(StepUntil(isShowing, 7));
}

TEST_F(LiveBoardTest, ALossComesOnceTheBoardRestsAndBoughtMovesPlayOn) {
    Load(TestLevel({"RR", "RR"}).Set("maxMoves", 1).Drops("R"));
    OnEvent(kFail, [&] { EXPECT_FALSE(GetBoard().AreThereActiveAnimations()); });
    Play(0, 0);
    // No moves are left, so this second tap must neither be counted nor raise another loss,
    // although the refilled board offers a group.
    Play(0, 0);
    StepSeconds(1);
    EXPECT_EQ(EventCount(kFail), 1);
    EXPECT_EQ(GetBoard().mMovesPerformed, 1);
    EXPECT_EQ(MovesShown(), "0");

    EXPECT_EQ(Lua("BlockPuzzle.ContinueGame(2), BlockPuzzle.CanBeSwitchGameLevel()"), "true, true");
    EXPECT_EQ(MovesShown(), "2");
    Play(0, 0);
    // One of the two bought moves is still left here, so the count of losses must not change until
    // the next play.
    EXPECT_EQ(EventCount(kFail), 1);
    Play(0, 0);
    EXPECT_EQ(EventCount(kFail), 2);
}

TEST_F(LiveBoardTest, CarriedInPowerUpsReplaceOnlyWhatTheLevelDrops) {
    Load(TestLevel({"GRGRGR"}).Drops("R"));
    Lua("BlockPuzzle.ClickToCarrySpecialItem(1, 1, 1)");
    std::vector<ScriptArgs> used;
    for (const NamedEvent& event : mEvents) {
        if (event.name == "KITEWAVE_USEITEM") used.push_back(event.args);
    }
    EXPECT_EQ(used, (std::vector<ScriptArgs>{{"BOMB"}, {"ROCKET"}, {"WINDBALL"}}));
    EXPECT_FALSE(GetBoard().mTapIsUserInteractionEnabled());
    Settle();
    // The level drops only R, so the red cubes may be exchanged and the three G must stay where
    // they are.
    EXPECT_THAT(Picture(), MatchesRegex("G.G.G."));
    // In sorted order '*' and '-' come before the letters and '|' after them, which gives two
    // possible strings, one for each direction of the rocket.
    EXPECT_THAT(Sorted(Picture()), MatchesRegex("\\*(-GGGr|GGGr\\|)"));
}

TEST_F(LiveBoardTest, APowerUpThatCannotBeMadeIsDoneWithout) {
    for (const char* file : {"Game/BombItem", "Game/DoubleRocketItem", "Game/WindBallRayParticle"})
        Withhold(file, mLog);

    Load(TestLevel({"RRRRRRR"}).Drops("Y"));
    Play(0, 0);
    EXPECT_EQ(Picture(), "YYYYYYY") << "a group leaves nothing";

    Load(TestLevel({"-BG", "-GB"}).Drops("Y"));
    TapCell(0, 1);
    // The two rockets would combine, but the combo's asset is missing. The lower rocket must be
    // left untouched for the moment instead of being used up without effect.
    EXPECT_EQ(Picture(), ".BG/-GB") << "the tapped rocket fires alone";
    Settle();

    Load(TestLevel({"RR"}).Drops("R"));
    Lua("BlockPuzzle.ClickToCarrySpecialItem(1, 0, 1)");
    Settle();
    EXPECT_EQ(Sorted(Picture()), "Rr") << "only the wind ball is carried in";
    EXPECT_EQ(EventCount("KITEWAVE_USEITEM"), 1);

    Load(TestLevel({"r-GRR"}).Drops("Y"));
    Play(0, 0);
    EXPECT_EQ(Picture(), "YYGRR") << "without rays a combo turns nothing";

    EXPECT_EQ(mLog.TakeErrors("failed load asset"), 3);
}

TEST_F(LiveBoardTest, ALevelLoadedAtAnyMomentOfAMoveIsClean) {
    const std::pair<const char*, TestLevel> moves[] = {
        {"fall", TestLevel({"BGY", "GYB", "RRR"}).Set("redcube", 9).Drops("YGB")},
        {"merge", TestLevel({"BGY", "RRB", "RRR"}).Drops("YGB")},
        {"shuffle", TestLevel({"BGB", "GBG", "RRR"})},
        {"blast", TestLevel({"|GY", "*YB", "rRR"}).Drops("YGB")},
        {"win", TestLevel({"BGY", "GYB", "RRR"}).Set("redcube", 3).Set("maxMoves", 4).Drops("YGB")},
    };
    for (const auto& [name, level] : moves) {
        // The frame counts are packed closely at the start, where the tap and the blast follow
        // each other quickly, and reach 240 for slower endings such as a shuffle or a win.
        for (const int frames : {0, 1, 3, 12, 30, 60, 150, 240}) {
            SCOPED_TRACE(fmt::format("{} frames into a {}", frames, name));
            Load(level);
            TapCell(0, 0);
            Step(frames);
            // The new level drops only R and shows none, so a refill or a fall left over from the
            // old one would show up in the picture.
            Load(TestLevel({"PPO", "OOP"}).Set("redcube", 1).Drops("R"));
            ExpectUntouched("PPO/OOP");
            EXPECT_EQ(mEvents.size(), 1u);
        }
    }
}

TEST_F(LiveBoardTest, ALevelLoadedFromInsideAnEventIsClean) {
    const TestLevel won = TestLevel({"BGY", "GYB", "RRR"}).Set("redcube", 3).Set("maxMoves", 2).Drops("YGB");
    const std::pair<std::string, TestLevel> cases[] = {
        {kFail, TestLevel({"RRBB"}).Set("maxMoves", 1)},
        {"KITEWAVE_GAINSTAR", won},
        {"KITEWAVE_PUZZLE_CLEARSTART", won},
        {kCleared, won},
    };
    WriteLevel(TestLevel({"PPO", "OOP"}).Set("redcube", 1), 901);
    std::string armed;
    for (const auto& [event, level] : cases) {
        SCOPED_TRACE(event);
        OnEvent(event, [&armed, event = event] {
            // Handlers from earlier cases stay registered and also hear the events of later ones.
            // Only the one whose name is armed may act.
            if (armed != event) return;
            // Disarming comes before the load, so that an event raised during the change of level
            // cannot start a second one.
            armed.clear();
            Lua("BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel(901)");
        });
        Load(level);
        // Arming waits until the level is loaded, so the handler reacts only to events that
        // follow, such as those of the tap.
        armed = event;
        TapCell(0, 0);
        ASSERT_TRUE(StepUntil([&] { return armed.empty(); }, 30));
        ExpectUntouched("PPO/OOP");
    }
}

TEST_F(LiveBoardTest, DestroyingTheScreenInMidFallRetiresTheBoard) {
    Load(TestLevel({"BGY", "GYB", "RRR"}).Set("redcube", 9).Drops("YGB"));
    TapCell(0, 0);
    Step(10);
    mScreen->Destroy();
    StepSeconds(3);
    EXPECT_TRUE(GetBoard().IsRetired());
    EXPECT_EQ(Unrest(), "");
    // A touch where the board used to be must do no harm once the screen is gone. The test passes
    // by getting through this line.
    Tap({270, 480});
}

TEST_F(LiveBoardTest, RandomPlayAlwaysComesToRestAndEndsInAWinOrALoss) {
    const TestLevel level =
        TestLevel({"#RRBBYY#", "RRBBYYRR", "BB#YY#BB", "YYRRBBYY", "RRBBYYRR", "BBYYRRBB", "#YRRBBY#"})
            .Cover("jail", {"........", "........", "........", "........", "j......J", "........", "........"})
            .Cover("bubble", {"........", "........", "........", "...WW...", "........", "..wwww..", "........"})
            .Cover("bag", {"........", "........", "........", "........", "........", "........", ".cu..uc."})
            .Set("maxMoves", 12)
            .Drops("RBY");
    Random player(7);
    std::set<std::string> endings;
    for (int game = 0; game < 8 && !HasFailure(); ++game) {
        // Games 0, 1, 4 and 5 need 6 red cubes and can be won. The others need 900 in 12 moves,
        // which is 75 a move on a grid of 56 cells. Both endings are thus expected, and each kind
        // is played by a patient and a hasty player.
        Load(TestLevel(level).Set("redcube", game % 4 < 2 ? 6 : 900).Set("bubble", 1));
        const auto isOver = [&] { return EventCount(kFail) + EventCount(kCleared) > 0; };
        // The limit of 500 taps keeps a game that never ends from hanging the test; the check
        // after the loop then reports it.
        for (int taps = 0; taps < 500 && !isOver() && !HasFailure(); ++taps) {
            TapCell(player.Range(0, 8), player.Range(0, 7));
            // Every other game is played by someone who seldom waits.
            if (game % 2 == 0 || taps % 4 == 3) {
                Settle();
            } else {
                Step(player.Range(0, 20));
            }
        }
        Settle();
        ASSERT_EQ(EventCount(kFail) + EventCount(kCleared), 1) << "game " << game << ": " << Picture();
        endings.insert(EventCount(kFail) ? kFail : kCleared);
    }
    EXPECT_EQ(endings.size(), 2u);
}

}  // namespace
}  // namespace kw
