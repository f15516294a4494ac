/*
 * Checks how level files are read, from single keys and tiles up to whole files with odd contents.
 * The reader tests build levels in memory through TestLevel and look at goals, stars and cells.
 * The BlockGlobal tests write a file under a level number and load it by that number, as the game
 * does, so they also cover the errors logged for a level that can't be used. Small functions turn
 * a loaded level into one line of text, so that a table of files and expected lines can cover many
 * cases. The last test drives the same BlockGlobal state from Lua.
 */
#include "board/BlockGlobal.h"
#include "board/level/Level.h"
#include "board/level/LevelFactory.h"
#include "board/level/TileIds.h"
#include "engine/core/Text.h"
#include "support/GameTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

using testing::ElementsAre;
using enum BlockType;

using LevelReaderTest = EngineTest;
using BlockGlobalTest = GameTest;

// The coordinates must lie on the board, as the pointer is not checked, and the reference is good
// for as long as the level lives.
BlockSpace& CellOf(const std::shared_ptr<Level>& level, int x, int y) {
    return *level->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(x, y);
}

TEST_F(LevelReaderTest, EveryGoalKeySetsItsGoal) {
    // An entry is the number of a goal, an equals sign and the keys that set it. So 26=iceGoal,ice
    // stands for two levels, each of which must end up with goal 26 and a target of 7.
    constexpr std::string_view kKeysByGoal =
        "102=doll1Goal,toy1 103=doll2Goal,toy2 100=doll3Goal,toy3 101=doll4Goal,toy4 104=bigDoll5Goal,toy5 "
        "105=doll6Goal,toy6 106=doll7Goal,toy7 107=doll8Goal,toy8 108=dragonGoal,dragon 26=iceGoal,ice "
        "16=eggGoal,egg 17=pumpkinGoal,pumpkin 9=mailboxGoal,mailbox 8=nutGoal,coconut "
        "15=balloonGoal,ballGoal,balloon 12=bubbleGoal,waffleGoal,bubble 21=woodboxGoal,woodbox,woodboxLego "
        "60=yellowBalloonGoal,yellowBalloon 61=redBalloonGoal,redBalloon 62=blueBalloonGoal,blueBalloon "
        "63=greenBalloonGoal,greenBalloon 64=purpleBalloonGoal,purpleBalloon 65=orangeBalloonGoal,orangeBalloon "
        "66=colorBalloonGoal,colorBalloon 13=cageGoal,jailGoal,jail,cage 0=blueCubeGoal,bluecube "
        "1=redCubeGoal,redcube 5=greenCubeGoal,greencube 2=yellowCubeGoal,yellowcube 3=purpleCubeGoal,purplecube "
        "4=orangeCubeGoal,orangecube 23=rotorGoal,rotor 25=bombGoal,bomb 24=pinataGoal,puzzleGoal,puzzle "
        "14=rockGoal,piggyGoal,piggy 50=yellowCactusGoal,yellowCactus 51=redCactusGoal,redCactus "
        "52=blueCactusGoal,blueCactus 53=greenCactusGoal,greenCactus 54=purpleCactusGoal,purpleCactus "
        "55=orangeCactusGoal,orangeCactus 56=colorCactusGoal,colorCactus 30=duckGoal,duck 19=castleGoal,castle "
        "20=mailGoal,mailBottle 18=woodcrossGoal,woodcross 10=matryGoal,japanDolls,matry 31=vaseGoal,vase "
        "32=mimicGoal,mimic 28=snowGoal,snowglobe 27=penguinGoal,penguin 33=cameraGoal,photo 34=magnetGoal,magnet "
        "35=bagGoal,bag ";
    int keys = 0;
    // The text ends in a space, which Trim takes off so that no empty entry without keys can
    // follow the last one.
    for (const std::string_view entry : Split(Trim(kKeysByGoal), ' ')) {
        const auto sides = Split(entry, '=');
        for (const std::string_view key : Split(sides[1], ',')) {
            const auto level = TestLevel({"R"}).Set(key, 7).Build();
            // Exactly one goal must come out, so a key that sets a second goal fails as well as
            // one that sets none.
            ASSERT_EQ(level->mCollectGoalsDic.size(), 1u) << key;
            EXPECT_EQ(level->GetGoalTarget(static_cast<CollectGoal>(*ParseNumber<int>(sides[0]))), 7) << key;
            ++keys;
        }
    }
    // Guards the loops themselves: if the table were split wrongly, keys could drop out without
    // any other expectation failing.
    EXPECT_EQ(keys, 116);
}

TEST_F(LevelReaderTest, ReadsSettingsForgivinglyAndKeepsGoalsInFileOrder) {
    TestLevel file({"R"});
    // A number written as text is read as that number. The keys stage and redCube set no goal:
    // keys are told apart by case, and the one for red cubes is redcube.
    file.SetJson("maxMoves", R"("25")")
        .Set("planeHP", 4)
        .Set("percent", 30)
        .Set("stage", 9)
        .Set("redCube", 1)
        .Set("", 1);
    file.SetJson("ground", R"("sand")").SetJson("background", R"("sea")").SetJson("fullVacuum", R"("yes")");
    // Two keys of the same goal share one entry. Vase keeps the first place that vase gave it and
    // takes the later value, 3, from vaseGoal. Ice and egg become goals of 0, since 2.5 is not
    // whole and 4000000000 does not fit an int.
    file.Set("vase", 1).SetJson("ice", "2.5").SetJson("egg", "4000000000").Set("vaseGoal", 3);
    const auto level = file.Build();

    EXPECT_THAT((std::array{level->MoveGoal, level->LawnmowerHP, level->PercentGoal}), ElementsAre(25, 4, 30));
    EXPECT_EQ(level->GroundImageName + level->BackgroundImageName, "sandsea");
    // The text "yes" switches a flag on.
    EXPECT_TRUE(level->FullColumnBlaster);
    using testing::FieldsAre;
    EXPECT_THAT(level->mCollectGoalsDic, ElementsAre(FieldsAre(CollectGoal::Vase, 3), FieldsAre(CollectGoal::Ice, 0),
                                                     FieldsAre(CollectGoal::EasterEgg, 0)));
}

TEST_F(LevelReaderTest, StarsAreGivenAllThreeOrFollowTheMoveLimit) {
    // The score key is set to 1 in each call to show that it has no say: ScoreGoal comes out equal
    // to the first star.
    const auto starsOf = [](int moves, int one, int two, int three) {
        TestLevel file({"R"});
        const auto level =
            file.Set("maxMoves", moves).Set("score", 1).Set("star1", one).Set("star2", two).Set("star3", three).Build();
        return std::array{level->StarOne, level->StarTwo, level->StarThree, level->ScoreGoal};
    };
    EXPECT_THAT(starsOf(25, 500, 700, 900), ElementsAre(500, 700, 900, 500));
    // One star of 0 discards the other two. All three then come from the move limit, times 80, 800
    // and 1600: 25 moves give 2000, 20000 and 40000.
    EXPECT_THAT(starsOf(25, 500, 0, 900), ElementsAre(2000, 20000, 40000, 2000));
    // The third star would be 2,000,000 * 1600 = 3,200,000,000, more than an int holds, so it
    // stops at INT_MAX instead of wrapping round.
    EXPECT_THAT(starsOf(2'000'000, 0, 0, 0), ElementsAre(160'000'000, 1'600'000'000, INT_MAX, 160'000'000));
}

TEST_F(LevelReaderTest, TileIdsDescribeTheirItems) {
    // Ids do not follow the order of the enum, so they can't be worked out from it: 61 is Toy3 but
    // 63 is Toy1. Some ids carry more than a type, such as 182 with its 2 or 163 with its 180.
    const std::pair<int, BlockDescription> kCases[] = {{6, {SolidColor6}},
                                                       {39, {EasterEgg}},
                                                       {46, {WindBall6}},
                                                       {53, {BigDollToyUR}},
                                                       {61, {Toy3}},
                                                       {63, {Toy1}},
                                                       {76, {OrangeCactus}},
                                                       {182, {RedCactus, 0, 2}},
                                                       {119, {DuckGeneratorFakedBlock}},
                                                       {127, {OrangeBalloon}},
                                                       {141, {YellowLawnmower}},
                                                       {157, {ColoredLawnmower, 270}},
                                                       {163, {BlueLawnmower, 180}},
                                                       {176, {OrangeLawnmower, 90}},
                                                       {101, {Empty}},
                                                       {100, {Empty}},
                                                       {14, {Empty}}};
    for (const auto& [tile, description] : kCases) {
        // The level is a temporary that lives to the end of this expectation, which is long enough
        // for the reference that CellOf returns.
        EXPECT_EQ(CellOf(TestLevel(1, {tile}).Build(), 0, 0).mBlockDecor, description) << tile;
    }
    // Tiles 100 and 14 both end as empty cells, but for different reasons: 100 stands for no known
    // type, while 14 gives a type, Pumpkin, for which no item can be built.
    EXPECT_EQ(mLog.Count("Unknown Block Type:100"), 1);
    EXPECT_EQ(mLog.TakeErrors("Unknown BlockBase Type: Pumpkin"), 1);
}

TEST_F(LevelReaderTest, LinksCellsAcrossHolesAndRefillsFromTheTopmostCell) {
    // Column 0 has holes at y 1 and 3, column 1 is full and column 2 is all holes, so one board
    // covers a gap, an unbroken column and a column without cells.
    const auto level = TestLevel({"#Y#", "RB#", "#G#", "PO#"}).Build();
    std::string order, refills;
    for (const BlockSpace* cell : level->CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings()) {
        order += fmt::format("{}{} ", cell->X, cell->Y);
        if (cell->mIsFilling) refills += fmt::format("{}{} ", cell->X, cell->Y);
    }
    // The walk goes column by column, each from the bottom up, and passes over holes. Column 2
    // adds nothing to either text.
    EXPECT_EQ(order, "00 02 10 11 12 13 ");
    // New items enter at the topmost cell that exists in a column, even when a hole lies above it,
    // as at (0, 2).
    EXPECT_EQ(refills, "02 13 ");

    const BlockSpace& overHole = CellOf(level, 0, 2);
    EXPECT_EQ(overHole.mBlockDecor.mType, SolidColor2);
    // The two kinds of link differ at a hole. FirstExistingBottomCell reaches across the gap at
    // (0, 1) down to (0, 0), while BelowCell and AboveCell look just at the direct neighbour and
    // are null when that is a hole.
    EXPECT_EQ(overHole.FirstExistingBottomCell, &CellOf(level, 0, 0));
    EXPECT_FALSE(overHole.BelowCell || overHole.AboveCell);
    EXPECT_TRUE(CellOf(level, 1, 0).GetIsFloor());
    EXPECT_EQ(CellOf(level, 1, 1).BelowCell, &CellOf(level, 1, 0));
    EXPECT_EQ(CellOf(level, 1, 1).AboveCell, &CellOf(level, 1, 2));
}

TEST_F(LevelReaderTest, CoversGoByTileAndMagnetColoursByPosition) {
    // The width is 3 and the tiles run from the top row down, so the magnets, tile 191, stand at
    // (1, 1), (2, 1) and (2, 0).
    TestLevel file(3, {1, 191, 191, 1, 1, 191});
    // The j in the bubble layer is there on purpose, to put a jail on (1, 1). The first bag layer
    // has no entry for (2, 0), and the second has one for each cell.
    file.Cover("bubble", {"Wj.", "..."}).Cover("bag", {"...", "cu"}).Cover("bag", {"ccc", "ccc"});
    file.Layer(R"({"name": "duckColor", "data": [0, 0, 133]})");
    // The objects try a point that sets a magnet, one without colours, one on a cell that is no
    // magnet, one far off the board and one that matches no cell.
    file.Layer(R"({"name": "magnetColor", "objects": [{"x": 87, "y": 58, "properties": {"TriColor": "YPO"}},
        {"x": 58, "y": 58}, {"x": 0, "y": 58, "properties": {"TriColor": "OOO"}}, {"x": 9999, "y": -5},
        {"x": 145, "y": 87, "properties": {"TriColor": "GGB"}}]})");
    const auto level = file.Build();

    EXPECT_EQ(CellOf(level, 0, 1).mWaffleLayerCount, 2);
    // What a cover becomes depends on its tile, not on the name of the layer it is in.
    EXPECT_TRUE(CellOf(level, 1, 1).HasJail() && !CellOf(level, 1, 1).HasBubble());
    EXPECT_EQ(CellOf(level, 0, 0).mBinaryBagCount, BagState::Closed);
    EXPECT_EQ(CellOf(level, 1, 0).mBinaryBagCount, BagState::Open);
    // Of two layers with one name the first counts. Had the second been read too, this cell would
    // have a bag and (1, 0) would be closed.
    EXPECT_FALSE(CellOf(level, 2, 0).HasBag());
    EXPECT_EQ(CellOf(level, 2, 1).mDuckCreatorId, SolidColor3);
    EXPECT_EQ(CellOf(level, 2, 1).mMagentColorArray, "YPO");
    // In the middle of a magnet, but near the bottom left corner of no cell of the board.
    EXPECT_EQ(CellOf(level, 2, 0).mMagentColorArray, "RGB");
    // Neither the magnet without colours of its own nor the plain item under a colour point moves
    // away from the default, RGB.
    EXPECT_EQ(CellOf(level, 0, 1).mMagentColorArray + CellOf(level, 1, 1).mMagentColorArray, "RGBRGB");
}

TEST_F(LevelReaderTest, PlaceholdersDrawFromTheirGroupUnlessThatNeverEnds) {
    // Tiles 90 to 93 are the placeholders of groups 1 to 4.
    TestLevel file(4, {90, 91, 92, 93});
    // Group 1 leads to group 2 by way of tile 91. Group 2 is given twice and the later one
    // replaces the earlier, the opposite of the rule for cover layers, so both cells must get tile
    // 72, a red cactus, and never tile 1.
    file.Group("group1", "", R"({"gid": 91})")
        .Group("group2", "", R"({"gid": 1})")
        .Group("group2", "", R"({"gid": 72})");
    // Group 3 holds nothing but its own placeholder, so drawing from it would go on for ever. The
    // reader has to notice this, log it and leave the cell empty.
    const auto level = file.Group("group3", "", R"({"gid": 92})").Build();

    EXPECT_EQ(CellOf(level, 0, 0).mBlockDecor, BlockDescription{RedCactus});
    EXPECT_EQ(CellOf(level, 1, 0).mBlockDecor, BlockDescription{RedCactus});
    EXPECT_EQ(CellOf(level, 2, 0).mBlockDecor.mType, Empty);
    EXPECT_EQ(mLog.Count("LevelFactory > A group contains: Group3"), 1);
    // Group 4 is not in the file at all, and its placeholder is logged in the same way.
    EXPECT_EQ(mLog.Count("LevelFactory > A group contains: Group4"), 1);
}

TEST_F(LevelReaderTest, ARefillNeverRebuildsTheLastItemOrMakesAHole) {
    const auto level = TestLevel(1, {153}).Build();
    BlockSpace& cell = CellOf(level, 0, 0);
    for (const BlockType type : {Ghost, Pumpkin, Group2}) {
        // The cell gets a real item before each type that can't be built, so that an item left
        // over from the round before would show.
        EXPECT_TRUE(LevelFactory::InitBlockSpace(GreenLawnmower, cell));
        EXPECT_EQ(cell.mBlockDecor, BlockDescription{GreenLawnmower});
        EXPECT_FALSE(LevelFactory::InitBlockSpace(type, cell));
        // The cell has to stay a normal, empty one. As a hole it would change the shape of the
        // board in the middle of a game.
        EXPECT_TRUE(cell.GetIsNormal() && cell.mBlockDecor.mType == Empty);
    }
    // Pumpkin alone logs this error; the other two types are turned down without it.
    EXPECT_EQ(mLog.TakeErrors("Unknown BlockBase Type"), 1);
}

TEST_F(BlockGlobalTest, ABrokenLevelIsLoggedAndGivesNone) {
    // These grids have a size and no data, so what gets them refused is the size: 10 in either
    // direction is too many, while the 9 by 9 board at the end loads.
    const auto grid = [](int width, int height) {
        return fmt::format(R"({{"layers": [{{"name": "grid", "width": {}, "height": {}}}]}})", width, height);
    };
    const auto withCondition = [](std::string_view text) {
        // The condition goes into the JSON as it is, without escaping, so the text must not
        // contain quotes.
        return TestLevel({"R"}).Group("group1", fmt::format(R"("condition": "{}")", text), "").Text();
    };
    int levelNo = 7000;
    const auto load = [&](const std::string& text) {
        // The number goes up for each file, so a load can't pick up the file of an earlier case.
        WriteOverride(fmt::format("zumi-package/zumi_{}.json", ++levelNo), text);
        return BlockGlobal::LoadLevel(levelNo);
    };
    // The two conditions fail for different reasons: the first has nothing to compare the moves
    // with, and the number in the second is too large for an int.
    for (const std::string& text :
         {std::string("{"), std::string("[]"), grid(10, 1), grid(1, 10), grid(-1, 3), grid(INT_MAX, INT_MAX),
          withCondition("countOfMovesLeft"), withCondition("countOfMovesLeft < 9999999999"),
          std::string(R"({"layers": {"grid": {"name": "grid", "width": 1, "height": 1, "data": [1]}}})"),
          std::string(R"({"layers": "grid"})")}) {
        EXPECT_FALSE(load(text)) << text;
        EXPECT_EQ(mLog.TakeErrors("Package Exception, "), 1) << text;
    }
    // An unknown layer gets past the reading of the file and fails in the building, hence the
    // different error.
    EXPECT_FALSE(load(TestLevel({"R"}).Layer(R"({"name": "portal"})").Text()));
    EXPECT_EQ(mLog.TakeErrors("Can't build level"), 1);
    // No file was written for this number, which is reported like a file that can't be read.
    EXPECT_FALSE(BlockGlobal::LoadLevel(9999));
    EXPECT_EQ(mLog.TakeErrors("Package Exception, "), 1);

    // File names pad the number to four digits, so level 987 is looked up as 0987.
    WriteOverride("zumi-package/zumi_0987.json", TestLevel(9, std::vector<int>(81, 1)).Playable().Text());
    EXPECT_TRUE(BlockGlobal::LoadLevel(987));
}

// The items that the cells will build, rows from the top, and the covers of those that have any.
std::string Board(const Level& level) {
    const BlockSpaceGrid& grid = level.CurrentBoard.CurrentBlockSpaceGrid;
    std::string board;
    std::string covers;
    for (int y = grid.YLength() - 1; y >= 0; --y) {
        // A slash goes before each row except the top one, so a board without rows gives an empty
        // text.
        board += y + 1 < grid.YLength() ? "/" : "";
        for (int x = 0; x < grid.XLength(); ++x) {
            const BlockSpace& cell = *grid.GetBlockSpace(x, y);
            board += TestLevel::LetterOf(cell.mBlockDecor.mType);
            const int jails = cell.mJailLayerCount, bubbles = cell.mWaffleLayerCount;
            // Covers are listed in the order of the walk, top row first: a cell with one jail
            // layer at (0, 1) adds " 0,1:j1w0", and a bag adds a c at the end.
            if (jails || bubbles || cell.HasBag()) {
                covers += fmt::format(" {},{}:j{}w{}{}", x, y, jails, bubbles, cell.HasBag() ? "c" : "");
            }
        }
    }
    return board + covers;
}

std::string Moves(const Level& level) {
    return fmt::format("{} moves, stars {} {} {}, score {}", level.MoveGoal, level.StarOne, level.StarTwo,
                       level.StarThree, level.ScoreGoal);
}

std::string Goals(const Level& level) {
    std::string goals;
    // Goals keep the order of the level's own list and appear as numbers, so red cubes before ice
    // read "1=0 26=0".
    for (const auto& [goal, target] : level.mCollectGoalsDic) {
        goals += fmt::format("{}{}={}", goals.empty() ? "" : " ", static_cast<int>(goal), target);
    }
    return goals.empty() ? "none" : goals;
}

std::string Groups(const Level& level) {
    std::string groups;
    for (const BlockGroup& group : level.CurrentBlockGroups.mGroupLayersValues) {
        // The text shows the values a group falls back on. An object without a usable gid reads as
        // type -2, and one without a max as 2147483647, the largest int.
        groups += fmt::format("{} drops {} per move {}:", group.mGroupName, group.mDropAmount, group.GeneratePerTurn);
        for (const BlockGroupObject& object : group.mGroupObjects) {
            groups += fmt::format(" {} max {}", static_cast<int>(object.mType), object.Max);
        }
    }
    return groups;
}

// Odd as they are, and the packer refuses each, the game reads these files as the reader's rules say.
TEST_F(BlockGlobalTest, OddLevelsAreReadByTheReadersRules) {
    const TestLevel board = TestLevel({"RR", "BB"}).Set("maxMoves", 20).Set("redcube", 2);
    const auto grid = [](int width, int height, std::string_view data) {
        return fmt::format(R"({{"properties": {{"maxMoves": 20, "redcube": 2}}, "layers": [{{"name": "grid", )"
                           R"("width": {}, "height": {}, "data": {}}}]}})",
                           width, height, data);
    };
    const auto properties = [](std::string_view json) {
        // Puts the given JSON in place of the properties. This works because the text starts with
        // them and, for this board, holds no comma before they end; a setting added to this
        // TestLevel could break the cut.
        const std::string text = TestLevel({"RR"}).Text();
        return fmt::format(R"({{"properties": {}{})", json, text.substr(text.find(',')));
    };
    const std::string listed = R"([{"name": "maxMoves", "type": "int", "value": 20}, {"name": "redcube", "value": 2}])";
    const auto magnet = [](std::string_view properties) {
        // The object's point falls on the U, the magnet at (0, 1), which is the cell that
        // magnetColors looks at. The cases can then differ in the form of the properties alone.
        return TestLevel({"UR", "RR"})
            .Layer(fmt::format(R"({{"name": "magnetColor", "objects": [{{"x": 0, "y": 29, "properties": {}}}]}})",
                               properties))
            .Text();
    };
    // Captures nothing, and must not, since the table stores its readers as plain function
    // pointers.
    const auto magnetColors = [](const Level& level) {
        return level.CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(0, 1)->mMagentColorArray;
    };
    struct Case {
        std::string file;
        std::string (*read)(const Level&);
        std::string_view expected;
    };
    // Tiles fill the board from the top row, left to right. In the first 2 by 2 case, 1 and 2 make
    // the top row YR, 3 starts the bottom row as B, and the fourth entry, which the list lacks,
    // becomes a hole: "YR/B#".
    const Case cases[] = {
        // A missing key, a null or a text that is no whole number reads as 0, which is no move limit, and the stars
        // follow the move limit.
        {TestLevel({"RR"}).Set("redcube", 2).Text(), Moves, "0 moves, stars 0 0 0, score 0"},
        {TestLevel({"RR"}).SetJson("maxMoves", "null").Text(), Moves, "0 moves, stars 0 0 0, score 0"},
        {TestLevel({"RR"}).Set("maxMoves", 0).Set("star1", 5).Text(), Moves, "0 moves, stars 0 0 0, score 0"},
        {TestLevel({"RR"}).SetJson("maxMoves", "3.5").Text(), Moves, "0 moves, stars 0 0 0, score 0"},
        {TestLevel({"RR"}).SetJson("maxMoves", R"("abc")").Text(), Moves, "0 moves, stars 0 0 0, score 0"},
        {TestLevel({"RR"}).Set("maxMoves", -5).Text(), Moves, "-5 moves, stars -400 -4000 -8000, score -400"},
        {TestLevel({"RR"}).SetJson("maxMoves", R"("25")").SetJson("star1", "1e3").Text(), Moves,
         "25 moves, stars 2000 20000 40000, score 2000"},
        // A goal whose count is no whole number is a goal all the same, of 0; a file that names none has none.
        {TestLevel({"RR"}).Set("maxMoves", 20).Text(), Goals, "none"},
        {TestLevel({"RR"}).SetJson("redcube", R"("")").SetJson("ice", "2.5").Text(), Goals, "1=0 26=0"},
        {TestLevel({"RR"}).SetJson("redcube", "4294967296").SetJson("bluecube", R"("lots")").Text(), Goals, "1=0 0=0"},
        {TestLevel({"RR"}).Set("redcube", 0).Set("bluecube", -3).Set("toy1", 4).Text(), Goals, "1=0 0=-3 102=4"},
        // Entries missing at the end of a short layer read as 0, a hole in the grid and no cover; the rest of a long
        // one is not read. A tile that is no whole number is 0 too, and one without an item an empty cell.
        {grid(2, 2, "[1, 2, 3]"), Board, "YR/B#"},
        {grid(2, 2, "[1, 2, 3, 4, 5]"), Board, "YR/BG"},
        {grid(3, 1, "[1, 2.5, null]"), Board, "Y##"},
        {grid(2, 1, "[13, -1]"), Board, ".."},
        {grid(2, 1, "[0, 0]"), Board, "##"},
        {grid(0, 0, "[]"), Board, ""},
        {grid(3, 0, "[1, 2, 3]"), Board, ""},
        {TestLevel(board).Layer(R"({"name": "jail", "data": [24, 0, 26]})").Text(), Board, "RR/BB 0,1:j1w0 0,0:j2w0"},
        {TestLevel(board).Layer(R"({"name": "bubble", "data": [37, 1]})").Text(), Board, "RR/BB 0,1:j0w1"},
        // Covers go on every cell, holes too.
        {TestLevel({"R#", "RR"}).Cover("bag", {".c", ".."}).Text(), Board, "R#/RR 1,1:j0w0c"},
        // Drop groups with nothing to drop, or whose numbers are no whole numbers.
        {TestLevel(board).Layer(R"({"name": "group2"})").Text(), Groups, "group2 drops 0 per move 0:"},
        {TestLevel(board)
             .Group("group1", R"("dropAmount": 2.5, "generatePerTurn": "x")",
                    R"({"gid": 0}, {"gid": 1, "properties": {"max": "two"}})")
             .Text(),
         Groups, "group1 drops 0 per move 0: -2 max 2147483647 1 max 0"},
        // A magnet whose colour point lies on another cell keeps its own colours.
        {TestLevel({"UR", "RR"})
             .Layer(R"({"name": "magnetColor", "objects": [{"x": 87, "y": 29, "properties": {"TriColor": "RBY"}}]})")
             .Text(),
         magnetColors, "RGB"},
        {magnet(R"({"TriColor": "RBY"})"), magnetColors, "RBY"},
        // The map editor's own forms, which the packer turns into the reader's: where an object of names and values
        // belongs, a list of properties or any other value gives none; data that is no list gives holes and no covers,
        // and so does an entry that is neither a number nor a text.
        {properties(listed), Moves, "0 moves, stars 0 0 0, score 0"},
        {properties(listed), Goals, "none"},
        {properties(R"("maxMoves=20")"), Moves, "0 moves, stars 0 0 0, score 0"},
        {properties("20"), Moves, "0 moves, stars 0 0 0, score 0"},
        {magnet(R"([{"name": "TriColor", "type": "string", "value": "RBY"}])"), magnetColors, "RGB"},
        {TestLevel(board)
             .Layer(R"({"name": "group2", "properties": [{"name": "dropAmount", "type": "int", "value": 3}],
                        "objects": [{"gid": 1, "properties": [{"name": "max", "type": "int", "value": 2}]}]})")
             .Text(),
         Groups, "group2 drops 0 per move 0: 1 max 2147483647"},
        {TestLevel(board).Layer(R"({"name": "group3", "properties": 5, "objects": [7]})").Text(), Groups,
         "group3 drops 0 per move 0: -2 max 2147483647"},
        {TestLevel(board).Layer(R"({"name": "group4", "objects": {"gid": 1}})").Text(), Groups,
         "group4 drops 0 per move 0:"},
        {grid(2, 1, R"("AQAAAAIAAAA=")"), Board, "##"},
        {grid(2, 1, R"({"0": 1, "1": 2})"), Board, "##"},
        {grid(5, 1, R"([true, [1], {"id": 2}, false, 3])"), Board, "####B"},
        {TestLevel(board).Layer(R"({"name": "jail", "data": "GAAAAA==", "encoding": "base64"})").Text(), Board,
         "RR/BB"},
        {TestLevel(board).Layer(R"({"name": "jail", "data": [true, [24], 24, {"24": 24}]})").Text(), Board,
         "RR/BB 0,0:j1w0"},
        // Layers that are not records have no name, and are passed over.
        {R"({"properties": {"maxMoves": 20}, "layers": [7, "grid", null, [1],
            {"name": "grid", "width": 2, "height": 1, "data": [1, 2]}]})",
         Board, "YR"},
    };
    int levelNo = 7300;
    for (const auto& [file, read, expected] : cases) {
        WriteOverride(fmt::format("zumi-package/zumi_{}.json", ++levelNo), file);
        const std::shared_ptr<Level> level = BlockGlobal::LoadLevel(levelNo);
        // A level that did not load shows up as a failed comparison with its file printed, and the
        // remaining cases still run.
        EXPECT_EQ(level ? read(*level) : "no level", expected) << file;
    }
    // Both tiles stand in a single case, [13, -1], so one report of each over the whole table
    // means that a bad tile is logged once per cell that has it.
    EXPECT_EQ(mLog.Count("Unknown Block Type:13"), 1);
    EXPECT_EQ(mLog.Count("Unknown Block Type:-1"), 1);
}

TEST_F(BlockGlobalTest, ScriptsPushTheirProgress) {
    Lua("BlockGlobal.LoadPackage('', 0)");
    // With 0 as the second argument, level 0 is valid and 1 is not. With 50 it is the other way
    // round for level 0, and the upper end is part of the range: 50 is valid, 51 is not.
    EXPECT_EQ(Lua("BlockGlobal.IsValidLevel(0), BlockGlobal.IsValidLevel(1)"), "true, false");
    Lua(R"(local G = BlockGlobal
        G.LoadPackage("beach", 50) G.SetCurrentLevel(5)
        G.SetHammerItemCount(1) G.SetRayGunItemCount(2) G.SetYoyoItemCount(3) G.SetPinataItemCount(4))");
    EXPECT_EQ(Lua("local G = BlockGlobal return G.GetPackageName(), G.IsValidLevel(0), G.IsValidLevel(50), "
                  "G.IsValidLevel(51)"),
              "beach, false, true, false");
    // The setters called from Lua write to static members, so the values are still there for C++
    // once the script has ended. They all differ, which would reveal two setters that had been
    // swapped.
    EXPECT_THAT((std::array{BlockGlobal::HammerItemCount, BlockGlobal::RayGunItemCount, BlockGlobal::YoyoItemCount,
                            BlockGlobal::PinataItemCount, BlockGlobal::CurrentLevelNo}),
                ElementsAre(1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace kw
