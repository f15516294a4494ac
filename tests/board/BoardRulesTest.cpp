/*
 * Checks the board's rules on small levels drawn as rows of letters, the first row being the top
 * one. Load builds a level, puts a real cube or a Probe into each cell that should hold an item,
 * and keeps the level in mLevel, which the other fixture helpers read, so it has to run before
 * them. A test then taps cells or calls the board directly, moves time on, and compares what
 * Items, IsBusy, the goal counter or a Probe reports. Another Load replaces the level, so
 * references into the earlier one need a separate owner to stay valid.
 */
#include "board/BlockRandom.h"
#include "board/blocks/SharedSpriteLibrary.h"
#include "board/blocks/SolidColorItem.h"
#include "board/level/Level.h"
#include "board/managers/ShuffleManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "support/GameTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

using testing::ElementsAre;

// Stands for any item but a cube, and notes what the board does with it.
class Probe : public AbstractBlock, public IDyeingProperty, public IRotateProperty {
    KW_TYPE(Probe, AbstractBlock);

public:
    BlockType AsBlockType() const override { return mType; }
    CollectGoal AsGoal() const override { return CollectGoal::Vase; }
    MatchColorType GetMatchType() const override { return MatchColorType::None; }
    // Far above the 20 or 40 of a cube, so a destroyed Probe stands out in a total such as 4 * 20
    // + 1000.
    int GetScore() const override { return 1000; }
    bool IsSpecialItem() const override {
        // This follows from mType alone, and two answers below build on it: a rocket can be
        // captured and ignores neighbours, while a vase is the other way round.
        return BlockTypeExtension::AsGeneratedSpecialItemType(mType) != SpecialItemType::None;
    }
    bool CanBeCapturedByJelly() const override { return IsSpecialItem(); }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType) override { return !IsSpecialItem(); }
    // The base decides first whether the hit counts, and a refused hit costs no layer because &&
    // stops there. True comes back only for the hit that takes the last layer: from 2 layers, the
    // first hit leaves 1 and returns false, the second leaves 0 and returns true.
    bool TryExplode() override { return AbstractBlock::TryExplode() && --mLayers == 0; }
    void ArrangeSortingOrders(Sorting) override {}
    Sorting GetSorting() const override { return {}; }
    // Only marks the item, since a Probe is created directly and has no pool to return to.
    void ReCycledSelf() override { mIsReCycled = true; }
    void ReactToUpperFall() override { ++mLandingsOnTop; }
    // Records the cell and changes nothing in it, so a spread can be repeated on the same layout.
    void Dyeing(BlockSpace& cell) override { mCaptured.push_back(&cell); }
    void AnimationEnded() override {}
    void RotateOccured(int) override { ++mTurns; }

    BlockType mType = BlockType::Empty;
    int mLayers = 1;
    int mLandingsOnTop = 0;
    int mTurns = 0;
    std::vector<BlockSpace*> mCaptured;
};

KW_DEFINE_TYPE(Probe) {}

constexpr int kVaseTile = 58;
// The toy test writes this number again as the gid of its drop group, and the two must stay equal.
constexpr int kToyTile = 63;
// Items rest at multiples of this, such as (0.2, 0.1, 0) for cell (2, 1). The frame counts in the
// fall test depend on it too.
constexpr float kCellSize = 0.1f;

// A board with real cubes but no view, so nothing falls by itself and no power-up is made.
class BoardRulesTest : public GameTest {
protected:
    // The pool data and the cube sprites have to be in place before the first Load, because
    // MakeItem spawns its cubes from the pool.
    void SetUp() override {
        GameTest::SetUp();
        Lua("Tolmen.PoolManager_LoadData()");
        SharedSpriteLibrary::InitBlockUiColorSprite();
    }

    // The returned board belongs to mLevel and is good until the next Load, unless the caller has
    // kept its own pointer to the level.
    Board& Load(const TestLevel& file) {
        mLevel = file.Build();
        for (BlockSpace* cell : mLevel->CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings()) {
            // Set for empty cells as well, since cubes may later fall or be shuffled into them,
            // and before the item takes its position from it below.
            cell->mFrozenPosition = cell->mFrozenLocalPosition = Vec3(cell->X, cell->Y, 0) * kCellSize;
            if (cell->mBlockDecor.mType == BlockType::Empty) continue;
            AbstractBlock& item = MakeItem(cell->mBlockDecor.mType);
            cell->SetCurrentBlock(&item);
            item.OnBlockUiCreated(*mLevel);
            item.Owner().SetPosition(cell->mFrozenPosition);
        }
        return mLevel->CurrentBoard;
    }

    // Makes an item without placing it in a cell. Everything but a solid colour becomes a Probe,
    // so power-ups, vases and toys show only the behaviour written above.
    static AbstractBlock& MakeItem(BlockType type) {
        if (!BlockTypeExtension::IsSolidColorBlockType(type)) {
            Probe& probe = SceneObject::Create("Probe").AddComponent<Probe>();
            probe.mType = type;
            return probe;
        }
        auto& cube = *PrefabPoolExtensions::Spawn<SolidColorItem>(nullptr, "Game/SolidColorItem");
        // The spawned cube may have been used before, so it goes through its pool start before it
        // is given a colour.
        cube.AfterPoolInit();
        cube.SetData(type);
        return cube;
    }

    // The position must have a cell: the result is dereferenced unchecked, and a '#' in the
    // drawing leaves none. x counts from the left and y from the bottom.
    BlockSpace& Cell(int x, int y) const { return *mLevel->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(x, y); }
    AbstractBlock& Item(int x, int y) const { return *Ref(Cell(x, y).CurrentBlock()); }
    // Throws std::bad_cast if the cell holds a cube, which fails the test at once.
    Probe& ProbeAt(int x, int y) const { return dynamic_cast<Probe&>(Item(x, y)); }

    // The tap includes one frame, so times measured after it start a frame late.
    void TapCell(int x, int y) {
        mLevel->CurrentBoard.UserPerfomedTouchOnCell(&Cell(x, y));
        Step();
    }

    // Column by column, each from the bottom.
    std::string Items() const {
        std::string letters;
        for (const BlockSpace* cell : mLevel->CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings()) {
            const MatchColorType color = cell->HasBlock() ? cell->CurrentBlock()->GetMatchType() : MatchColorType::None;
            // The enum value picks the letter used in the drawings: Red is 1 and gives 'R'. An
            // item without a colour, such as a vase or a rocket, becomes '?', and a cell without
            // an item '.'.
            letters += BlockTypeExtension::IsColor(color) ? "YRBGPO"[static_cast<int>(color)]
                       : cell->HasBlock()                 ? '?'
                                                          : '.';
        }
        return letters;
    }

    // Covers three separate reasons to wait: running animations, a held fall blocker and a held
    // shuffle blocker.
    bool IsBusy() const {
        const Board& board = mLevel->CurrentBoard;
        return board.AreThereActiveAnimations() || board.Busy().mFallBlockerCounter.IsHeld() ||
               board.Busy().mShuffleBlocker.IsHeld();
    }

    std::shared_ptr<Level> mLevel;
};

TEST_F(BoardRulesTest, TheSizeOfAGroupDecidesItsPowerUp) {
    using enum SpecialItemType;
    // The sizes sit on both sides of each threshold: 4 makes nothing, 5 and 6 a rocket, 7 and 8 a
    // bomb, 9 a wind ball.
    for (const auto& [cubes, left] :
         {std::pair(1, None), {2, None}, {4, None}, {5, Rocket}, {6, Rocket}, {7, Bomb}, {8, Bomb}, {9, WindBall}}) {
        // The blue cubes fill the row to nine and end the red group. Size 5 gives RRRRRBBBB, a
        // rocket and a score of 100; a lone cube still scores 20 but cannot explode.
        Load(TestLevel({std::string(cubes, 'R') + std::string(9 - cubes, 'B')}));
        const MatchGroup group = MatchCalculator::GetSolidMatch(Cell(0, 0));
        EXPECT_EQ(group.mSpecialItemType, left) << cubes;
        EXPECT_EQ(group.mCanMatchExplode, cubes > 1) << cubes;
        EXPECT_EQ(group.mScore, 20 * cubes);
    }
}

TEST_F(BoardRulesTest, GroupsGrowDepthFirstAndStopAtJailsClosedBagsAndFallingCubes) {
    Load(TestLevel({"RRRR", "RRRR", "RRRR"})
             .Cover("jail", {"..j.", "....", "...."})
             .Cover("bag", {"....", "..c.", "u..."}));
    // Together with the jail and the closed bag this blocks the whole of column 2, so the reds in
    // column 3 are out of reach. The open bag at (0, 0) does not block.
    Item(2, 0).mIsFalling = true;
    // The order is part of the check. The search goes up from (1, 1), then left, then down column
    // 0, and reaches (1, 0) last although it touches the start. A breadth-first search would list
    // it earlier.
    EXPECT_THAT(MatchCalculator::GetSolidMatch(Cell(1, 1)).mMatchedCells,
                ElementsAre(&Cell(1, 1), &Cell(1, 2), &Cell(0, 2), &Cell(0, 1), &Cell(0, 0), &Cell(1, 0)));
    // The blocked cells cannot start a group either.
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(MatchCalculator::GetSolidMatch(Cell(2, y)).mMatchedCells.empty()) << y;
}

TEST_F(BoardRulesTest, TheStrongestTwoPowerUpsDecideTheCombo) {
    using enum ComboType;
    // The row is joined through its neighbours, so in "*-*" the bombs pair up across the rocket,
    // while the cube in "-R-" keeps the rockets apart.
    for (const auto& [row, combo] : {std::pair("-R-", None),
                                     {"-|", DoubleRocket},
                                     {"-*|", RocketAndBomb},
                                     {"*-*", DoubleBomb},
                                     {"-r-", WindBallAndRocket},
                                     {"-*r", WindBallAndBomb},
                                     {"r*b", DoubleWindBall}}) {
        Load(TestLevel({row}));
        EXPECT_EQ(MatchCalculator::GetCombo(Cell(0, 0)).mComboType, combo) << row;
    }
    // Without the jail this row gave WindBallAndBomb. The jailed bomb still counts, but the wind
    // ball behind it is not reached, so only the rocket and the bomb remain.
    Load(TestLevel({"-*r"}).Cover("jail", {".j."}));
    EXPECT_EQ(MatchCalculator::GetCombo(Cell(0, 0)).mComboType, RocketAndBomb)
        << "a jailed one joins but leads no further";
}

TEST_F(BoardRulesTest, ATapCostsOneMoveAndHitsEachNeighbourOnce) {
    TestLevel file({"R..G", "RR.G", "RBRB"});
    file.Set("maxMoves", 2)
        .Set("redcube", 3)
        .Set("vase", 5)
        .Set("bubble", 5)
        .Tile(1, 2, kVaseTile)
        .Tile(2, 1, kVaseTile);
    Board& board = Load(file.Cover("bubble", {"W...", "w...", "...."}));
    // This vase touches two cubes of the group, (0, 2) and (1, 1). With two layers, a hit from
    // each would destroy it, so one layer left proves a single hit.
    ProbeAt(1, 2).mLayers = 2;

    TapCell(3, 0);
    EXPECT_EQ(board.mMovesPerformed, 0) << "a lone cube";
    TapCell(0, 0);
    EXPECT_EQ(Items(), "...B.?R..BGG");
    EXPECT_EQ(ProbeAt(1, 2).mLayers, 1);
    // Four cubes give 80, and only the vase at (2, 1) is destroyed and adds 1000.
    EXPECT_EQ(board.mScore, 4 * 20 + 1000);
    EXPECT_EQ(board.GetMovesLeft(), 1);
    EXPECT_EQ(Cell(0, 2).mWaffleLayerCount, 1);
    // Four red cubes go, but the count stops at the goal of 3. The bubble count is 1 although two
    // covered cells are hit, because (0, 2) still has a layer.
    for (const auto& [goal, count] :
         {std::pair(CollectGoal::RedCube, 3), {CollectGoal::Vase, 1}, {CollectGoal::Waffle, 1}}) {
        EXPECT_EQ(board.CurrentBoardItemsCounter.GetUsedGoalsCount(goal), count);
    }
}

TEST_F(BoardRulesTest, MovesRunOutOnlyUnderALimitAndCanBeBought) {
    Board& board = Load(TestLevel({"RRBBGG"}).Set("maxMoves", 1));
    TapCell(0, 0);
    // The only move is spent, so this tap on a valid pair must change nothing.
    TapCell(2, 0);
    EXPECT_EQ(Items(), "..BBGG");
    // The largest int added to a limit of 1 does not fit in an int, and yet the purchase has to
    // leave moves to play.
    board.TriggerMoveBought(INT_MAX);
    TapCell(2, 0);
    EXPECT_EQ(Items(), "....GG");

    // No maxMoves is set here, so the taps are not limited.
    Load(TestLevel({"RRBB"}));
    TapCell(0, 0);
    TapCell(2, 0);
    EXPECT_EQ(Items(), "....");
}

TEST_F(BoardRulesTest, AJailGivesWayToItsOwnColourOneLayerAMove) {
    Board& board = Load(TestLevel({"RRB", "RRR"}).Cover("jail", {".Jj", "..."}).Set("jail", 2));
    // The group is the bottom row and (0, 1). The caged red at (1, 1) touches two of its cubes but
    // loses one layer, and the caged blue at (2, 1) loses none.
    TapCell(0, 0);
    EXPECT_EQ(Items(), "...R.B");
    EXPECT_EQ(Cell(1, 1).mJailLayerCount, 1);
    EXPECT_EQ(Cell(2, 1).mJailLayerCount, 1);
    EXPECT_TRUE(Board::CheckIfJailDestroyNeeded(&Cell(1, 1)));
    // The layer is counted at once, while the cage still stands with one layer left.
    EXPECT_EQ(board.CurrentBoardItemsCounter.GetUsedGoalsCount(CollectGoal::JailCage), 1);
}

TEST_F(BoardRulesTest, ACubeAnswersByTheCoversOfItsCell) {
    // From left to right: no cover, a closed bag, an open bag, a jail. The cubes are the same
    // colour, so differences in the answers come from the covers.
    Load(TestLevel({"RRRR"}).Cover("bag", {".cu."}).Cover("jail", {"...j"}));
    struct Answers {
        int score;
        bool falls, matches, shuffles, windBall, pinata, jelly, replaced;
        bool operator==(const Answers&) const = default;
    };
    const auto answersAt = [&](int x) {
        const AbstractBlock& cube = Item(x, 0);
        return Answers{cube.GetScore(),
                       cube.CanFall(),
                       cube.CanBeMatchable(),
                       cube.CanBeShuffled(),
                       cube.CanBeEffectedByWindBall(),
                       cube.BoosterPinataCanBeUsed(),
                       cube.CanBeCapturedByJelly(),
                       cube.CanBeReplacedByBooster()};
    };
    EXPECT_EQ(answersAt(0), (Answers{20, true, true, true, true, true, true, true})) << "uncovered";
    EXPECT_EQ(answersAt(1), (Answers{40, false, false, false, false, false, false, false})) << "closed bag";
    EXPECT_EQ(answersAt(2), (Answers{40, false, true, false, true, true, false, false})) << "open bag";
    EXPECT_EQ(answersAt(3), (Answers{20, true, false, true, false, true, true, true})) << "jail";

    using enum MatchColorType;
    // A blast beside a cube matters only when the cube is jailed and the colour is its own. An
    // uncovered cube ignores even red, as it goes with its group instead.
    EXPECT_TRUE(Item(3, 0).CanExplodeDueToExplodeInNeigbour(Red));
    EXPECT_FALSE(Item(3, 0).CanExplodeDueToExplodeInNeigbour(Blue));
    EXPECT_FALSE(Item(0, 0).CanExplodeDueToExplodeInNeigbour(Red));
}

TEST_F(BoardRulesTest, EachCubeShowsAndCountsForItsOwnColour) {
    using enum CollectGoal;
    Load(TestLevel({"YRBGPO"}));
    // Listed in the order of MatchColorType, because the loop uses one index for the cell, the
    // goal and the colour's name.
    const CollectGoal goals[] = {YellowCube, RedCube, BlueCube, GreenCube, PurpleCube, OrangeCube};
    const auto spriteOf = [&](int x) { return dynamic_cast<SolidColorItem&>(Item(x, 0)).CurrentSpriteRenderer; };
    for (int x = 0; x < kMatchColorCount; ++x) {
        const std::string colour = EnumName(static_cast<MatchColorType>(x));
        EXPECT_EQ(Item(x, 0).AsGoal(), goals[x]) << colour;
        EXPECT_EQ(spriteOf(x)->GetSprite()->Name(), "Blocks-Cube-" + colour + "-0");
        // None has to lead back to the plain "-0" sprite, while Bomb selects "-2".
        SharedSpriteLibrary::FillSpecialItemHintSprite(*spriteOf(x), Item(x, 0).GetMatchType(), SpecialItemType::None);
        EXPECT_EQ(spriteOf(x)->GetSprite()->Name(), "Blocks-Cube-" + colour + "-0") << "no power-up, no mark";
        SharedSpriteLibrary::FillSpecialItemHintSprite(*spriteOf(x), Item(x, 0).GetMatchType(), SpecialItemType::Bomb);
        EXPECT_EQ(spriteOf(x)->GetSprite()->Name(), "Blocks-Cube-" + colour + "-2");
    }
}

TEST_F(BoardRulesTest, BagsToggleAfterEachMoveButNotDuringABlast) {
    Board& board = Load(TestLevel({"RRBBGG"}).Cover("bag", {"...c.."}).Set("maxMoves", 9));
    // Stands for a blast in progress. While it is held, the move below must leave the bag closed.
    BusyHold blast = board.IceByWaitSpecialItem();
    TapCell(0, 0);
    EXPECT_EQ(Cell(3, 0).mBinaryBagCount, BagState::Closed);
    // The hold is given back before ExplodeEnded, which can then make the toggle that the move is
    // still owed.
    board.IceBySpecialItemEnded(std::move(blast), false);
    board.ExplodeEnded();
    EXPECT_EQ(Cell(3, 0).mBinaryBagCount, BagState::Open);

    const int score = board.mScore;
    TapCell(2, 0);
    // The open bag lets its cube join the group and doubles its score from 20 to 40. A closed one
    // would have left (2, 0) alone.
    EXPECT_EQ(board.mScore - score, 20 + 40);
    EXPECT_FALSE(Cell(3, 0).HasBag());
}

TEST_F(BoardRulesTest, MergingCubesHoldTheBoardAndCountBeyondTheirGoal) {
    Board& board = Load(TestLevel({"RRRRR"}).Set("redcube", 2));
    const AbstractBlock& cube = Item(4, 0);
    TapCell(0, 0);
    EXPECT_EQ(Items(), ".....");
    // Five cubes merge into a power-up and are counted in full, past the goal of 2, whereas a
    // plain group of four stopped at its goal.
    EXPECT_EQ(board.CurrentBoardItemsCounter.GetUsedGoalsCount(CollectGoal::RedCube), 5);
    StepSeconds(0.28);
    // The cells are empty since the tap, but the cubes are still merging. They are recycled and
    // the board is released only between the two checks.
    EXPECT_TRUE(IsBusy() && !cube.mIsReCycled);
    StepSeconds(0.05);
    EXPECT_TRUE(!IsBusy() && cube.mIsReCycled);
}

TEST_F(BoardRulesTest, RotatingItemsTurnOnceForEachCountedMove) {
    Board& board = Load(TestLevel({"RRBB-", "YYOOG"}).Set("maxMoves", 9));
    // The probe at (4, 1) has to be registered to be turned. It is a rocket, so the blasts beside
    // it leave it in place.
    board.AddRotatePropertyBlock(Item(4, 1));
    const auto tap = [&](int x, int y) { return [=, this] { TapCell(x, y); }; };
    const struct {
        std::function<void()> act;
        int turns;
        const char* what;
    } steps[] = {
        {tap(4, 0), 0, "a wrong tap"},
        {tap(0, 1), 1, "a move"},
        {tap(4, 0), 1, "a wrong tap after a move"},
        {tap(2, 1), 2, "a second move"},
        {[&] { board.TriggerMoveBought(3); }, 2, "moves bought"},
        {tap(4, 0), 2, "a wrong tap after moves were bought"},
        {tap(0, 0), 3, "a move after moves were bought"},
        {[&] { board.mInWinState = true, TapCell(2, 0); }, 3, "a move in the win"},
    };
    for (const auto& [act, turns, what] : steps) {
        act();
        board.RotatePerformedEnded();
        // The second call must find nothing to do, or one move would turn the item twice.
        board.RotatePerformedEnded();
        EXPECT_EQ(ProbeAt(4, 1).mTurns, turns) << what;
    }
}

TEST_F(BoardRulesTest, IceSpreadsOnceAfterAMoveThatHitNoneAndSparesPowerUpsWhileItCan) {
    Board& board = Load(TestLevel({"-.B"}).Tile(1, 0, kVaseTile).Set("maxMoves", 9));
    Probe& ice = ProbeAt(1, 0);
    board.AddIceBlock(ice);
    // Starts a new move with an empty record, so the size returned is the number of spreads in
    // that move.
    const auto spreadsAfter = [&](const std::function<void()>& move) {
        ice.mCaptured.clear();
        board.TriggerMoveIncrease();
        move();
        return ice.mCaptured.size();
    };
    // Two blasts overlap and the first ends while the second is held. The spread call in between
    // must not settle the move too early, and a hit reported by the first must still count when
    // the second ends.
    const auto chain = [&](bool firstHitsIce) {
        BusyHold first = board.IceByWaitSpecialItem(), second = board.IceByWaitSpecialItem();
        board.IceBySpecialItemEnded(std::move(first), firstHitsIce);
        board.TriggerIceSpreadEvents();
        board.IceBySpecialItemEnded(std::move(second), false);
    };

    EXPECT_EQ(spreadsAfter([&] { board.InformIceBlockExplode(), board.TriggerIceSpreadEvents(); }), 0u);
    EXPECT_EQ(spreadsAfter([&] { chain(true); }), 0u);
    EXPECT_EQ(spreadsAfter([&] { chain(false), board.TriggerIceSpreadEvents(); }), 1u);
    // Both neighbours could be captured. If the choice were even, the cube would come up ten times
    // in a row only once in 1024 runs.
    for (int i = 0; i < 10; ++i) {
        spreadsAfter([&] { board.TriggerIceSpreadEvents(); });
        EXPECT_THAT(ice.mCaptured, ElementsAre(&Cell(2, 0)));
    }
    // An open bag keeps the cube from being captured, so the rocket is the only choice left.
    Cell(2, 0).mBinaryBagCount = BagState::Open;
    spreadsAfter([&] { board.TriggerIceSpreadEvents(); });
    EXPECT_THAT(ice.mCaptured, ElementsAre(&Cell(0, 0)));
}

TEST_F(BoardRulesTest, ToysStopDroppingWhenTheBoardAndTheCounterCoverTheirGoal) {
    Board& board =
        Load(TestLevel(1, {kToyTile}).Set("toy3", 2).Group("group1", R"("useForDrop": "yes")", R"({"gid": 63})"));
    // The goal is 2 and the board holds one toy, so one more may drop. After one is collected, 1 +
    // 1 covers the goal and no item comes.
    EXPECT_TRUE(mLevel->CurrentBlockGroups.CanDropIntoColumn(board, 0));
    board.CollectInstantlyIfNeeded(CollectGoal::ToyGoal1);
    EXPECT_FALSE(mLevel->CurrentBlockGroups.GetItemForColumn(board, 0));
}

TEST_F(BoardRulesTest, TheFirstOfTheLargestGroupsIsSuggested) {
    std::vector<BlockSpace*> suggested;
    const auto suggest = [&](const TestLevel& file, const std::function<void(Board&)>& prepare = {}) {
        Board& board = Load(file);
        // Runs before the subscription, so a tap made here cannot fill the list.
        if (prepare) prepare(board);
        suggested.clear();
        board.OnSuggestMoveBlocks.Subscribe(
            [&](BlockSpaceGrid::Cells cells) { suggested.assign(cells.begin(), cells.end()); });
        board.SuggestTap();
    };
    suggest(TestLevel({"YRRBB"}));
    // The red and the blue pair are equally large, and the first one found wins.
    EXPECT_THAT(suggested, ElementsAre(&Cell(1, 0), &Cell(2, 0)));
    suggest(TestLevel({"YBR"}));
    EXPECT_THAT(suggested, ElementsAre(&Cell(0, 0))) << "a single cell when there is nothing larger";
    suggest(TestLevel({"#"}));
    EXPECT_TRUE(suggested.empty());

    suggest(TestLevel({"RRBB"}).Set("maxMoves", 1), [&](Board&) { TapCell(0, 0); });
    EXPECT_TRUE(suggested.empty()) << "without moves left";
    suggest(TestLevel({"RRBB"}), [](Board& board) { board.mInWinState = true; });
    EXPECT_TRUE(suggested.empty()) << "in the win";
}

TEST_F(BoardRulesTest, AShuffleBringsAPairTogetherAndLeavesFixedCubesAlone) {
    for (int seed = 0; seed < 10; ++seed) {
        // A fixed seed for each round makes a failure repeatable.
        BlockRandom::Generator() = Random(seed);
        Board& board = Load(
            TestLevel({"RYB", "GPO", "YBR"}).Cover("jail", {"...", ".j.", "..."}).Cover("bag", {"..c", "...", "..."}));
        const std::string before = Items();
        EXPECT_FALSE(ShuffleManager::TryShuffle(board)) << "before the first move";
        // Set directly, because a real tap would need a pair and would remove it.
        board.mMovesPerformed = 1;
        ASSERT_TRUE(ShuffleManager::TryShuffle(board));

        const std::string after = Items();
        // Items lists columns from the bottom, so index 4 is the jailed purple at (1, 1) and index
        // 8 the bagged blue at (2, 2). The drawing has no pair to begin with, so the pair found
        // below comes from the shuffle.
        EXPECT_TRUE(std::ranges::is_permutation(after, before) && after[4] == 'P' && after[8] == 'B') << after;
        const auto groups = board.mMatchCalculator.PopulateAllMatches(board.CurrentBlockSpaceGrid);
        EXPECT_TRUE(std::ranges::any_of(groups, &MatchGroup::mCanMatchExplode)) << after;

        StepSeconds(1.25);
        EXPECT_TRUE(IsBusy());
        StepSeconds(0.1);
        EXPECT_FALSE(IsBusy());
        for (const BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
            EXPECT_LT(glm::distance(cell->CurrentBlock()->Owner().Position(), cell->mFrozenPosition), 1e-5f);
            // The drawing order has to follow the new row, not the one the cube came from.
            EXPECT_EQ(cell->CurrentBlock()->GetSorting(), DefinedSorting::GetBlockSorting(cell->Y));
        }
    }
}

TEST_F(BoardRulesTest, AFallRunsThroughItsCellsLandsAndBounces) {
    Load(TestLevel({"R", ".", ".", "."}).Tile(0, 0, kVaseTile));
    AbstractBlock& cube = Item(0, 3);
    cube.mIsFalling = true;
    for (const int y : {2, 1}) {
        cube.AppendFallAnimation(Cell(0, y));
        // The cube takes its new cell at once, while its picture is still on the way. That is why
        // Items already shows it at y = 1 below.
        Cell(0, y).SetCurrentBlock(&cube);
        Step();
    }
    EXPECT_EQ(Items(), "?R..");
    // One falling cube counts once, however many cells were added to its path.
    EXPECT_EQ(mLevel->CurrentBoard.Busy().mFallCounter.Count(), 1);

    // From 0.8 a second, gaining 10 a second, two cells take nine frames.
    Step(8);
    EXPECT_TRUE(cube.mIsFalling && IsBusy());
    Step();
    EXPECT_FALSE(cube.mIsFalling || IsBusy());
    EXPECT_EQ(ProbeAt(0, 0).mLandingsOnTop, 1);
    Step();
    // The bounce lifts the cube above its resting height after it has landed, when the board is no
    // longer busy.
    EXPECT_GT(cube.Owner().Position().y, kCellSize);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(cube.Owner().Position().y, kCellSize);
}

TEST_F(BoardRulesTest, ARecycledCubeTakesNoMotionIntoItsNextUse) {
    // The cube is recycled once in mid-fall and once just after landing, as either motion could
    // carry over.
    for (const bool hasLanded : {false, true}) {
        Load(TestLevel({"R", "."}));
        AbstractBlock& cube = Item(0, 1);
        cube.AppendFallAnimation(Cell(0, 0));
        Step(3);
        if (hasLanded) cube.StopFallAnimation();
        cube.ReCycledSelf();
        EXPECT_FALSE(IsBusy());

        Load(TestLevel({"B", "#", "#"}));
        // The pool must hand out the very same cube, or the position check below would prove
        // nothing about leftover motion.
        ASSERT_EQ(&Item(0, 2), &cube);
        StepSeconds(0.5);
        EXPECT_EQ(cube.Owner().Position(), Cell(0, 2).mFrozenPosition);
    }
}

TEST_F(BoardRulesTest, AWrongTapWigglesTheCubeEveryTime) {
    Load(TestLevel({"RB"}));
    const SceneObject& visual = *Item(0, 0).ParentContainer;
    // The second round shows that the animator starts again after it has switched itself off.
    for (int tap = 0; tap < 2; ++tap) {
        TapCell(0, 0);
        Step(2);
        EXPECT_NE(visual.Find("Sprite")->LocalRotation(), Quat());
        StepSeconds(1.5);
        EXPECT_FALSE(visual.GetComponent<Animator>()->IsEnabled());
    }
}

// The hold is taken by value and so lives in the coroutine's frame. The board stays busy until the
// routine ends or is dropped, and the flag must outlive it.
Routine SetLater([[maybe_unused]] BusyHold hold, bool* flag) {
    co_yield Seconds(0.1f);
    *flag = true;
}

TEST_F(BoardRulesTest, AnItemsWorkOutlastsItsRemovalButNotItsReuseOrItsBoard) {
    // The lambdas read mLevel when they are called, so each acts on the level loaded for its own
    // case.
    const std::pair<std::function<void()>, bool> kCases[] = {
        {[&] { Item(0, 0).ReCycledSelf(); }, true},
        {[&] { Item(0, 0).ReCycledSelf(), MakeItem(BlockType::SolidColor1); }, false},
        {[&] { Item(0, 0).ReCycledSelf(), mLevel->CurrentBoard.Retire(); }, false},
        {[&] { Item(0, 0).Owner().DestroyNow(); }, false},
    };
    for (const auto& [interrupt, finishes] : kCases) {
        Board& board = Load(TestLevel({"R"}));
        bool taskRan = false, tweenRan = false;
        Item(0, 0).Work().Start(SetLater(board.IncreaseMechanicAnimation(), &taskRan));
        Item(0, 0).Work().NewSequence().InsertCallback(0.1f, [&] { tweenRan = true; });
        Step(2);
        interrupt();
        EXPECT_EQ(IsBusy(), finishes);
        // Passes the 0.1 second mark of both the routine and the tween, so whatever was not
        // stopped has run by now.
        StepSeconds(0.2);
        EXPECT_TRUE(taskRan == finishes && tweenRan == finishes && !IsBusy());
    }
}

TEST_F(BoardRulesTest, ALevelLoadedFromInsideATapIsLeftUntouched) {
    // The two goals raise the event for different things, a cleared cover and a collected cube.
    for (const std::string_view goal : {"bubble", "redcube"}) {
        Board& old = Load(TestLevel({"RRRRR"}).Cover("bubble", {".w..."}).Set(goal, 1));
        // Keeps the old board alive: the handler replaces mLevel while that board is still
        // handling the tap.
        std::shared_ptr<Level> oldLevel = mLevel;
        old.OnCollectGoalInstantly.Subscribe([&](CollectGoal) {
            old.Retire();
            Load(TestLevel({"BBBBB"}));
        });
        TapCell(0, 0);
        EXPECT_FALSE(old.AreThereActiveAnimations());

        StepSeconds(0.5);
        EXPECT_EQ(Items(), "BBBBB");
        EXPECT_FALSE(IsBusy());
        for (int x = 0; x < 5; ++x) EXPECT_TRUE(Item(x, 0).Owner().IsActive() && Item(x, 0).mLatestExplode == 0);
        // A cell of the old board shares its coordinates with one of the new, but must not count
        // as a tap there.
        mLevel->CurrentBoard.UserPerfomedTouchOnCell(old.CurrentBlockSpaceGrid.GetBlockSpace(0, 0));
        EXPECT_EQ(mLevel->CurrentBoard.mMovesPerformed, 0);
    }
}

}  // namespace
}  // namespace kw
