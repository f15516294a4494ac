/*
 * Checks which items refills bring into a column. A test describes drop groups in a small level,
 * draws from the level's block groups for column 0 and compares the letters, or their share over
 * many draws. The drawn items are not put on the board, yet draws use up the queue and the limits
 * kept in the level, so the order of calls matters until the next Load. The number of moves made
 * is set by hand.
 */
#include "board/BlockRandom.h"
#include "board/level/Level.h"
#include "support/EngineTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

constexpr std::string_view kDrops = R"("useForDrop": "yes")";

class DropGenerationTest : public EngineTest {
protected:
    void Load(const TestLevel& file) {
        // Seeding again for each level makes the random draws repeatable and independent of
        // earlier loads.
        BlockRandom::Generator() = Random(1);
        mLevel = file.Build();
    }

    // One group that feeds refills.
    void Load(std::string_view properties, std::string_view objects) {
        Load(TestLevel({"."}).Set("maxMoves", 20).Group("group1", fmt::format("{}, {}", kDrops, properties), objects));
    }

    // A letter for each cube, ? for any other item and - for none.
    std::string Drop(int count) {
        std::string drops;
        for (int i = 0; i < count; ++i) {
            const auto type = mLevel->CurrentBlockGroups.GetItemForColumn(mLevel->CurrentBoard, 0);
            // Solid colours start at 1, hence the blank at index 0: type 1 gives 'Y'.
            drops += !type                                              ? '-'
                     : BlockTypeExtension::IsSolidColorBlockType(*type) ? " YRBGPO"[static_cast<int>(*type)]
                                                                        : '?';
        }
        return drops;
    }

    // Uses up 4000 draws of the level. A share near one third then strays by about 0.0075, so a
    // tolerance of 0.03 is roughly four times that.
    double ShareOf(char letter) { return static_cast<double>(std::ranges::count(Drop(4000), letter)) / 4000; }
    bool CanDrop() { return mLevel->CurrentBlockGroups.CanDropIntoColumn(mLevel->CurrentBoard, 0); }
    void SetMovesMade(int moves) { mLevel->CurrentBoard.mMovesPerformed = moves; }

    std::shared_ptr<Level> mLevel;
};

TEST_F(DropGenerationTest, TheQueueAboveTheHighestArrowComesFirst) {
    // One column from top to bottom. The queue is read upwards from the higher 202, so 3 comes out
    // first as B and 4 later as G. The 2 between the arrows never drops, and the O group takes
    // over once the queue is empty.
    TestLevel file(1, {92, 4, 91, 101, 0, 3, 202, 2, 202});
    Load(file.Drops("O").Group("group2", "", R"({"gid": 5})"));
    EXPECT_EQ(mLog.TakeErrors("Unknown BlockBase Type: FallArrow"), 2);
    EXPECT_TRUE(mLevel->CurrentBlockGroups.ContainsBlockType(BlockType::SolidColor4));
    EXPECT_FALSE(mLevel->CurrentBlockGroups.ContainsBlockType(BlockType::SolidColor2));
    EXPECT_EQ(Drop(6), "BPG?OO");
}

TEST_F(DropGenerationTest, LimitsHoldPerMoveAndPerLevel) {
    Load(R"("generatePerTurn": 2, "dropAmount": 5)", R"({"gid": 1})");
    EXPECT_EQ(Drop(3), "YY-");
    EXPECT_FALSE(CanDrop());
    SetMovesMade(1);
    EXPECT_TRUE(CanDrop());
    EXPECT_EQ(Drop(3), "YY-");
    // Frees the limit per turn without a new move, but only one of the five drops is left.
    mLevel->ResetTurnDataForBlockGroups();
    EXPECT_EQ(Drop(2), "Y-");
    SetMovesMade(2);
    EXPECT_FALSE(CanDrop());
}

TEST_F(DropGenerationTest, MinimumsComeFirstInEachMoveAndAreFreeOfTheLevelLimit) {
    Load(R"("dropAmount": 3)",
         R"({"gid": 1, "properties": {"max": 2}}, {"gid": 2, "properties": {"min": 2, "max": 0}})");
    // The two R of the minimum come first, then Y up to its maximum of 2. Only the Y count towards
    // the 3, which leaves one for the next move.
    EXPECT_EQ(Drop(5), "RRYY-");
    EXPECT_FALSE(CanDrop()) << "the group is eligible but has no candidate";
    SetMovesMade(1);
    EXPECT_EQ(Drop(4), "RRY-");
}

TEST_F(DropGenerationTest, ConditionsWatchTheMoveCount) {
    // The five letters stand for 0 to 4 moves made out of 20, so "left <= 17" first holds at 3
    // moves.
    const std::pair<std::string_view, std::string_view> kDropsAfterMoves0To4[] = {
        {R"("condition": " CountOfMovesLeft<=17")", "---YY"},
        {R"("condition1": "countofmovesmade > 0", "condition2": "countofmovesmade != 2")", "-Y-YY"},
        {R"("conditionOperator": "or", "conditionA": "countofmovesmade < 1", "conditionB": "countofmovesleft = 17")",
         "Y--Y-"},
        {R"("conditionOperator": "or", "condition": "whenever", "colors": "red", "order": "yes")", "YYYYY"},
        {R"("cond": "countofmovesmade >= 4")", "----Y"},
        // As the packer would not let them be written: a word misspelt, and letters after the number.
        {R"("condition": "countOfMoveMade >= 4")", "YYYYY"},
        {R"("condition": "countOfMovesMade < 2x")", "YY---"},
    };
    for (const auto& [properties, expected] : kDropsAfterMoves0To4) {
        // A fresh level for each row keeps draws and conditions from mixing.
        Load(properties, R"({"gid": 1})");
        std::string drops;
        for (int moves = 0; moves <= 4; ++moves) {
            SetMovesMade(moves);
            drops += Drop(1);
        }
        EXPECT_EQ(drops, expected) << properties;
    }
    EXPECT_EQ(mLog.TakeErrors("Don't know how to read config: cond"), 1);
}

TEST_F(DropGenerationTest, ToysDropOnlyWhileTheirGoalStillWaitsForThem) {
    // Tile 61 is the toy that the key toy1 asks for; tile 63 is a toy that no goal asks for.
    const auto collectToys = [&](int count) {
        for (int i = 0; i < count; ++i)
            mLevel->CurrentBoard.CurrentBoardItemsCounter.IncreaseGoalCount(CollectGoal::ToyGoal3);
    };
    Load(TestLevel({"."}).Set("toy1", 2).Group("group1", kDrops, R"({"gid": 61}, {"gid": 63})"));
    collectToys(1);
    // One toy is still needed, but three draws succeed because a drawn toy is neither on the board
    // nor collected.
    EXPECT_EQ(Drop(3), "???");
    collectToys(1);
    EXPECT_EQ(Drop(1), "-") << "nothing is needed of a group of toys";

    Load(TestLevel({"."}).Set("toy1", 1).Group("group1", kDrops, R"({"gid": 61}, {"gid": 1})"));
    EXPECT_GT(ShareOf('?'), 0.2);
    collectToys(1);
    EXPECT_EQ(ShareOf('Y'), 1) << "the cubes of a mixed group drop on";

    Load(TestLevel({"."}).Group("group1", kDrops, R"({"gid": 61})"));
    EXPECT_EQ(Drop(1), "-") << "a group of toys that no goal asks for";
}

TEST_F(DropGenerationTest, GroupsAndObjectsAreDrawnByWeightAndNonCubesWeighHalf) {
    Load(R"("ratio": 1)", R"({"gid": 1}, {"gid": 35}, {"gid": 2, "properties": {"ratio": -3}})");
    // The cube weighs 1 and the other item 0.5, so its share is 0.5 / 1.5. The negative ratio
    // never wins a draw.
    EXPECT_NEAR(ShareOf('?'), 1 / 3.0, 0.03);
    EXPECT_EQ(ShareOf('R'), 0);

    // A group without a ratio weighs 1, so the quoted 0.25 gives 0.25 / 1.25 = 0.2. The third
    // group says true instead of "yes" and feeds nothing.
    TestLevel file({"."});
    file.Drops("Y").Group("group2", fmt::format(R"({}, "ratio": "0.25")", kDrops), R"({"gid": 2})");
    Load(file.Group("group3", R"("useForDrop": true)", R"({"gid": 3})"));
    EXPECT_NEAR(ShareOf('R'), 0.2, 0.03);
    EXPECT_EQ(ShareOf('B'), 0);

    Load(R"("ratio": 0.125)",
         R"({"gid": 1, "properties": {"ratio": 1e12}}, {"gid": 2, "properties": {"ratio": 1e12}})");
    // The ratio is kept in whole hundredths, so 12.5 becomes 12. The two huge object ratios still
    // split the draws evenly.
    EXPECT_EQ(mLevel->CurrentBlockGroups.mGroupLayersValues[0].mDropRatio, 12);
    EXPECT_NEAR(ShareOf('R'), 0.5, 0.03);
}

TEST_F(DropGenerationTest, WithoutAnyWeightTheLastObjectOfTheSortedGroupDrops) {
    // The object with y 9 is sorted last although it is written first, so Y drops.
    Load(R"("ratio": 0)",
         R"({"gid": 1, "y": 9, "properties": {"ratio": 0}}, {"gid": 2, "y": 1, "properties": {"ratio": 0}})");
    EXPECT_TRUE(CanDrop());
    EXPECT_EQ(Drop(3), "YYY");
}

TEST_F(DropGenerationTest, AGroupThatIsNeverChosenDoesNotKeepAColumnWaiting) {
    TestLevel file({"."});
    // This group has weight but no candidate, and the other has a candidate but no weight, so
    // neither can supply an item.
    file.Group("group1", kDrops, R"({"gid": 1, "properties": {"max": 0}})");
    Load(file.Group("group2", fmt::format(R"({}, "ratio": 0)", kDrops), R"({"gid": 2})"));
    EXPECT_EQ(Drop(3), "---");
    EXPECT_FALSE(CanDrop());
}

}  // namespace
}  // namespace kw
