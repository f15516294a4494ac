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

BlockSpace& CellOf(const std::shared_ptr<Level>& level, int x, int y) {
    return *level->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(x, y);
}

TEST_F(LevelReaderTest, EveryGoalKeySetsItsGoal) {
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
    for (const std::string_view entry : Split(Trim(kKeysByGoal), ' ')) {
        const auto sides = Split(entry, '=');
        for (const std::string_view key : Split(sides[1], ',')) {
            const auto level = TestLevel({"R"}).Set(key, 7).Build();
            ASSERT_EQ(level->mCollectGoalsDic.size(), 1u) << key;
            EXPECT_EQ(level->GetGoalTarget(static_cast<CollectGoal>(*ParseNumber<int>(sides[0]))), 7) << key;
            ++keys;
        }
    }
    EXPECT_EQ(keys, 116);
}

TEST_F(LevelReaderTest, ReadsSettingsForgivinglyAndKeepsGoalsInFileOrder) {
    TestLevel file({"R"});
    file.SetJson("maxMoves", R"("25")")
        .Set("planeHP", 4)
        .Set("percent", 30)
        .Set("stage", 9)
        .Set("redCube", 1)
        .Set("", 1);
    file.SetJson("ground", R"("sand")").SetJson("background", R"("sea")").SetJson("fullVacuum", R"("yes")");
    file.Set("vase", 1).SetJson("ice", "2.5").SetJson("egg", "4000000000").Set("vaseGoal", 3);
    const auto level = file.Build();

    EXPECT_THAT((std::array{level->MoveGoal, level->LawnmowerHP, level->PercentGoal}), ElementsAre(25, 4, 30));
    EXPECT_EQ(level->GroundImageName + level->BackgroundImageName, "sandsea");
    EXPECT_TRUE(level->FullColumnBlaster);
    using testing::FieldsAre;
    EXPECT_THAT(level->mCollectGoalsDic, ElementsAre(FieldsAre(CollectGoal::Vase, 3), FieldsAre(CollectGoal::Ice, 0),
                                                     FieldsAre(CollectGoal::EasterEgg, 0)));
}

TEST_F(LevelReaderTest, StarsAreGivenAllThreeOrFollowTheMoveLimit) {
    const auto starsOf = [](int moves, int one, int two, int three) {
        TestLevel file({"R"});
        const auto level =
            file.Set("maxMoves", moves).Set("score", 1).Set("star1", one).Set("star2", two).Set("star3", three).Build();
        return std::array{level->StarOne, level->StarTwo, level->StarThree, level->ScoreGoal};
    };
    EXPECT_THAT(starsOf(25, 500, 700, 900), ElementsAre(500, 700, 900, 500));
    EXPECT_THAT(starsOf(25, 500, 0, 900), ElementsAre(2000, 20000, 40000, 2000));
    EXPECT_THAT(starsOf(2'000'000, 0, 0, 0), ElementsAre(160'000'000, 1'600'000'000, INT_MAX, 160'000'000));
}

TEST_F(LevelReaderTest, TileIdsDescribeTheirItems) {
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
        EXPECT_EQ(CellOf(TestLevel(1, {tile}).Build(), 0, 0).mBlockDecor, description) << tile;
    }
    EXPECT_EQ(mLog.Count("Unknown Block Type:100"), 1);
    EXPECT_EQ(mLog.TakeErrors("Unknown BlockBase Type: Pumpkin"), 1);
}

TEST_F(LevelReaderTest, LinksCellsAcrossHolesAndRefillsFromTheTopmostCell) {
    const auto level = TestLevel({"#Y#", "RB#", "#G#", "PO#"}).Build();
    std::string order, refills;
    for (const BlockSpace* cell : level->CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings()) {
        order += fmt::format("{}{} ", cell->X, cell->Y);
        if (cell->mIsFilling) refills += fmt::format("{}{} ", cell->X, cell->Y);
    }
    EXPECT_EQ(order, "00 02 10 11 12 13 ");
    EXPECT_EQ(refills, "02 13 ");

    const BlockSpace& overHole = CellOf(level, 0, 2);
    EXPECT_EQ(overHole.mBlockDecor.mType, SolidColor2);
    EXPECT_EQ(overHole.FirstExistingBottomCell, &CellOf(level, 0, 0));
    EXPECT_FALSE(overHole.BelowCell || overHole.AboveCell);
    EXPECT_TRUE(CellOf(level, 1, 0).GetIsFloor());
    EXPECT_EQ(CellOf(level, 1, 1).BelowCell, &CellOf(level, 1, 0));
    EXPECT_EQ(CellOf(level, 1, 1).AboveCell, &CellOf(level, 1, 2));
}

TEST_F(LevelReaderTest, CoversGoByTileAndMagnetColoursByPosition) {
    TestLevel file(3, {1, 191, 191, 1, 1, 191});
    file.Cover("bubble", {"Wj.", "..."}).Cover("bag", {"...", "cu"}).Cover("bag", {"ccc", "ccc"});
    file.Layer(R"({"name": "duckColor", "data": [0, 0, 133]})");
    file.Layer(R"({"name": "magnetColor", "objects": [{"x": 87, "y": 58, "properties": {"TriColor": "YPO"}},
        {"x": 58, "y": 58}, {"x": 0, "y": 58, "properties": {"TriColor": "OOO"}}, {"x": 9999, "y": -5},
        {"x": 145, "y": 87, "properties": {"TriColor": "GGB"}}]})");
    const auto level = file.Build();

    EXPECT_EQ(CellOf(level, 0, 1).mWaffleLayerCount, 2);
    EXPECT_TRUE(CellOf(level, 1, 1).HasJail() && !CellOf(level, 1, 1).HasBubble());
    EXPECT_EQ(CellOf(level, 0, 0).mBinaryBagCount, BagState::Closed);
    EXPECT_EQ(CellOf(level, 1, 0).mBinaryBagCount, BagState::Open);
    EXPECT_FALSE(CellOf(level, 2, 0).HasBag());
    EXPECT_EQ(CellOf(level, 2, 1).mDuckCreatorId, SolidColor3);
    EXPECT_EQ(CellOf(level, 2, 1).mMagentColorArray, "YPO");
    // In the middle of a magnet, but near the bottom left corner of no cell of the board.
    EXPECT_EQ(CellOf(level, 2, 0).mMagentColorArray, "RGB");
    EXPECT_EQ(CellOf(level, 0, 1).mMagentColorArray + CellOf(level, 1, 1).mMagentColorArray, "RGBRGB");
}

TEST_F(LevelReaderTest, PlaceholdersDrawFromTheirGroupUnlessThatNeverEnds) {
    TestLevel file(4, {90, 91, 92, 93});
    file.Group("group1", "", R"({"gid": 91})")
        .Group("group2", "", R"({"gid": 1})")
        .Group("group2", "", R"({"gid": 72})");
    const auto level = file.Group("group3", "", R"({"gid": 92})").Build();

    EXPECT_EQ(CellOf(level, 0, 0).mBlockDecor, BlockDescription{RedCactus});
    EXPECT_EQ(CellOf(level, 1, 0).mBlockDecor, BlockDescription{RedCactus});
    EXPECT_EQ(CellOf(level, 2, 0).mBlockDecor.mType, Empty);
    EXPECT_EQ(mLog.Count("LevelFactory > A group contains: Group3"), 1);
    EXPECT_EQ(mLog.Count("LevelFactory > A group contains: Group4"), 1);
}

TEST_F(LevelReaderTest, ARefillNeverRebuildsTheLastItemOrMakesAHole) {
    const auto level = TestLevel(1, {153}).Build();
    BlockSpace& cell = CellOf(level, 0, 0);
    for (const BlockType type : {Ghost, Pumpkin, Group2}) {
        EXPECT_TRUE(LevelFactory::InitBlockSpace(GreenLawnmower, cell));
        EXPECT_EQ(cell.mBlockDecor, BlockDescription{GreenLawnmower});
        EXPECT_FALSE(LevelFactory::InitBlockSpace(type, cell));
        EXPECT_TRUE(cell.GetIsNormal() && cell.mBlockDecor.mType == Empty);
    }
    EXPECT_EQ(mLog.TakeErrors("Unknown BlockBase Type"), 1);
}

TEST_F(BlockGlobalTest, ABrokenLevelIsLoggedAndGivesNone) {
    const auto grid = [](int width, int height) {
        return fmt::format(R"({{"layers": [{{"name": "grid", "width": {}, "height": {}}}]}})", width, height);
    };
    const auto withCondition = [](std::string_view text) {
        return TestLevel({"R"}).Group("group1", fmt::format(R"("condition": "{}")", text), "").Text();
    };
    int levelNo = 7000;
    const auto load = [&](const std::string& text) {
        WriteOverride(fmt::format("zumi-package/zumi_{}.json", ++levelNo), text);
        return BlockGlobal::LoadLevel(levelNo);
    };
    for (const std::string& text :
         {std::string("{"), std::string("[]"), grid(10, 1), grid(1, 10), grid(-1, 3), grid(INT_MAX, INT_MAX),
          withCondition("countOfMovesLeft"), withCondition("countOfMovesLeft < 9999999999")}) {
        EXPECT_FALSE(load(text)) << text;
        EXPECT_EQ(mLog.TakeErrors("Package Exception, "), 1) << text;
    }
    EXPECT_FALSE(load(TestLevel({"R"}).Layer(R"({"name": "portal"})").Text()));
    EXPECT_EQ(mLog.TakeErrors("Can't build level"), 1);
    EXPECT_FALSE(BlockGlobal::LoadLevel(9999));
    EXPECT_EQ(mLog.TakeErrors("Package Exception, "), 1);

    WriteOverride("zumi-package/zumi_0987.json", TestLevel(9, std::vector<int>(81, 1)).Playable().Text());
    EXPECT_TRUE(BlockGlobal::LoadLevel(987));
}

// The reader makes something of any such file, and the first tap would win it, or nothing could be tapped.
TEST_F(BlockGlobalTest, ALevelThatCannotBePlayedAsMeantIsRefusedWithTheLayerAndTheReason) {
    const auto moves = [](TestLevel level) { return level.Set("maxMoves", 20); };
    const TestLevel board = moves(TestLevel({"RR", "BB"})).Set("redcube", 2);
    const auto grid = [](int width, int height, std::string_view data) {
        return fmt::format(R"({{"properties": {{"maxMoves": 20, "redcube": 2}}, "layers": [{{"name": "grid", )"
                           R"("width": {}, "height": {}, "data": {}}}]}})",
                           width, height, data);
    };
    struct Case {
        std::string level;
        std::string_view reason;
    };
    const Case cases[] = {
        // What it asks for, and the moves that it gives.
        {TestLevel({"RR"}).Text(), R"(the map: "maxMoves" is missing: a level gives a whole number of moves above 0)"},
        {TestLevel({"RR"}).SetJson("maxMoves", "null").Set("redcube", 2).Text(), R"("maxMoves" is missing)"},
        {moves(TestLevel({"RR"})).Text(), "the map: no goal asks for anything: give one a whole count above 0"},
        {moves(TestLevel({"RR"})).Set("redcube", 0).Set("bluecube", 0).Text(), "no goal asks for anything"},
        {moves(TestLevel({"RR"})).SetJson("theme", R"("beach")").Set("score", 500).Text(), "no goal asks"},
        {moves(TestLevel({"RR"})).Set("redcube", 5).Set("redCubeGoal", 0).Text(), "no goal asks for anything"},
        {moves(TestLevel({"RR"})).Set("redcube", -2).Set("bluecube", 0).Text(), "no goal asks for anything"},
        {moves(TestLevel({"RR"})).SetJson("redcube", "2.5").Text(), R"("redcube" is 2.5, which is not a whole number)"},
        {moves(TestLevel({"RR"})).SetJson("redcube", "4294967296").Text(), R"("redcube" is 4294967296, which is not)"},
        {moves(TestLevel({"RR"})).SetJson("redcube", R"("lots")").Text(), R"("redcube" is lots, which is not)"},
        {moves(TestLevel({"RR"})).SetJson("redcube", "[2]").Text(), R"("redcube" is [2], which is not)"},
        {TestLevel({"RR"}).Set("maxMoves", 0).Set("redcube", 2).Text(), R"("maxMoves" is 0: a level gives)"},
        {TestLevel({"RR"}).Set("maxMoves", -5).Set("redcube", 2).Text(), R"("maxMoves" is -5)"},
        {TestLevel({"RR"}).SetJson("maxMoves", "25.5").Set("redcube", 2).Text(), R"("maxMoves" is 25.5, which is not)"},
        {TestLevel({"RR"}).SetJson("maxMoves", R"("many")").Set("redcube", 2).Text(), R"("maxMoves" is many)"},
        {TestLevel(board).SetJson("star1", R"("1e3")").Text(), R"("star1" is 1e3, which is not a whole number)"},
        {TestLevel(board).SetJson("planeHP", "1.5").Text(), R"("planeHP" is 1.5)"},
        // The board.
        {grid(0, 0, "[]"), R"(layer "grid": the board is 0 by 0: it has 1 to 9 columns and as many rows)"},
        {grid(3, 0, "[]"), "the board is 3 by 0"},
        {grid(2, 2, "[1, 2, 3]"), R"(layer "grid": holds 3 tiles, but the board has 4 cells)"},
        {grid(2, 2, "[1, 2, 3, 4, 5]"), "holds 5 tiles, but the board has 4 cells"},
        {grid(2, 1, "[1, 2.5]"), R"(layer "grid": the tile at entry 1 is 2.5, which is no tile id)"},
        {grid(2, 1, "[1, 4294967297]"), "the tile at entry 1 is 4294967297, which is no tile id"},
        {grid(2, 1, "[1, null]"), "the tile at entry 1 is empty, which is no tile id"},
        {grid(2, 1, "[1, 13]"), "the tile at column 1, row 0 from the top has the id 13, which stands for no item"},
        {grid(2, 1, "[-1, 1]"), "the tile at column 0, row 0 from the top has the id -1"},
        {grid(2, 1, "[0, 0]"), R"(layer "grid": the board has no cell, only holes)"},
        {grid(2, 1, "[101, 0]"), R"(layer "grid": no cell holds a block, and no drop group fills them)"},
        {moves(TestLevel({"..", ".."})).Set("redcube", 2).Group("group1", "", R"({"gid": 2})").Text(),
         "no cell holds a block"},
        // Covers.
        {TestLevel(board).Layer(R"({"name": "jail", "data": [24, 0, 0]})").Text(),
         R"(layer "jail": holds 3 tiles, but the board has 4 cells)"},
        {TestLevel(board).Layer(R"({"name": "bubble", "data": [37, 1, 0, 0]})").Text(),
         R"(layer "bubble": the tile at column 1, row 0 from the top has the id 1, which stands for no cover)"},
        {moves(TestLevel({"R#", "RR"})).Set("redcube", 2).Cover("bag", {".c", ".."}).Text(),
         R"(layer "bag": the cover at column 1, row 0 from the top lies on a hole)"},
        // Drop groups.
        {TestLevel(board).Group("group1", R"("useForDrop": "yes")", "").Text(),
         R"(layer "group1": the drop group has no objects to drop)"},
        {TestLevel(board).Layer(R"({"name": "group2"})").Text(), R"(layer "group2": the drop group has no objects)"},
        {TestLevel(board).Group("group1", "", R"({"gid": 1}, {"gid": 0})").Text(),
         R"(layer "group1", object 1: its tile 0 stands for nothing that can drop)"},
        {TestLevel(board).Group("group1", "", R"({"gid": 202})").Text(), "its tile 202 stands for nothing"},
        {TestLevel(board).Group("group1", "", R"({"gid": 13})").Text(), "its tile 13 stands for nothing"},
        {TestLevel(board).Group("group1", "", R"({"gid": 1.5})").Text(), R"(object 0: "gid" is 1.5, which is not)"},
        {TestLevel(board).Group("group1", R"("dropAmount": 2.5)", R"({"gid": 1})").Text(),
         R"(layer "group1": "dropAmount" is 2.5, which is not a whole number)"},
        {TestLevel(board).Group("group3", R"("generatePerTurn": "x")", R"({"gid": 1})").Text(),
         R"("generatePerTurn" is x)"},
        {TestLevel(board).Group("group1", "", R"({"gid": 1, "properties": {"max": "two"}})").Text(),
         R"(layer "group1", object 0: "max" is two, which is not a whole number)"},
        // Magnets take their colours from a point on their cell.
        {moves(TestLevel({"UR", "RR"}))
             .Set("magnet", 1)
             .Layer(R"({"name": "magnetColor", "objects": [{"x": 87, )"
                    R"("y": 29, "properties": {"TriColor": "RBY"}}]})")
             .Text(),
         R"(layer "magnetColor": the point at x = 87, y = 29 lies on no magnet: put it on the bottom left corner)"},
    };
    int levelNo = 7300;
    for (const auto& [text, reason] : cases) {
        WriteOverride(fmt::format("zumi-package/zumi_{}.json", ++levelNo), text);
        EXPECT_FALSE(BlockGlobal::LoadLevel(levelNo)) << text;
        EXPECT_EQ(mLog.Count(fmt::format("Package Exception, std::runtime_error: ")), levelNo - 7300);
        EXPECT_EQ(mLog.Count(fmt::format(" (zumi-package/zumi_{}.json)", levelNo)), 1);
        EXPECT_EQ(mLog.TakeErrors(reason), 1) << text;
    }

    // Every part of a playable level as it stands, each optional key left out.
    WriteOverride("zumi-package/zumi_7299.json",
                  moves(TestLevel({"UR", "R."}))
                      .SetJson("redcube", R"("2")")
                      .Cover("jail", {"..", "j."})
                      .Group("group1", R"("useForDrop": "yes")", R"({"gid": 2, "y": 58})")
                      .Layer(R"({"name": "magnetColor", "objects": [{"x": 0, "y": 58}]})")
                      .Text());
    EXPECT_TRUE(BlockGlobal::LoadLevel(7299));
}

// The map editor's own lists of properties and its encoded layers would read as a level without goals or cells.
TEST_F(BlockGlobalTest, PropertiesThatAreNoObjectAndDataThatIsNoListOfIdsGiveNoLevel) {
    const std::string list = R"([{"name": "maxMoves", "type": "int", "value": 20}])";
    const auto mapProperties = [](std::string_view json) {
        const std::string text = TestLevel({"R"}).Text();
        return fmt::format(R"({{"properties": {}{})", json, text.substr(text.find(',')));
    };
    const auto layer = [](std::string_view members) {
        return TestLevel({"R"}).Layer(fmt::format(R"({{"name": "group2", {}}})", members)).Text();
    };
    const std::string refused[] = {
        mapProperties(list),
        mapProperties(R"("maxMoves=20")"),
        layer(fmt::format(R"("properties": {})", list)),
        layer(fmt::format(R"("objects": [{{"gid": 1, "properties": {}}}])", list)),
        layer(R"("data": "GAAAAA==", "encoding": "base64")"),
        layer(R"("data": [195, [196]])"),
        layer(R"("data": {"0": 37})"),
        layer(R"("data": [true])"),
    };
    int levelNo = 7100;
    for (const std::string& text : refused) {
        WriteOverride(fmt::format("zumi-package/zumi_{}.json", ++levelNo), text);
        EXPECT_FALSE(BlockGlobal::LoadLevel(levelNo)) << text;
        EXPECT_EQ(mLog.TakeErrors("Package Exception, "), 1) << text;
    }

    // The reader's own form, with its forgiving values, is read as ever, though the game would not play these.
    EXPECT_TRUE(LevelFactory::BuildLevel(mapProperties("null")));
    EXPECT_TRUE(LevelFactory::BuildLevel(layer(R"("data": ["24", null, 3.5], "properties": null)")));
}

TEST_F(BlockGlobalTest, ScriptsPushTheirProgress) {
    Lua("BlockGlobal.LoadPackage('', 0)");
    EXPECT_EQ(Lua("BlockGlobal.IsValidLevel(0), BlockGlobal.IsValidLevel(1)"), "true, false");
    Lua(R"(local G = BlockGlobal
        G.LoadPackage("beach", 50) G.SetCurrentLevel(5)
        G.SetHammerItemCount(1) G.SetRayGunItemCount(2) G.SetYoyoItemCount(3) G.SetPinataItemCount(4))");
    EXPECT_EQ(Lua("local G = BlockGlobal return G.GetPackageName(), G.IsValidLevel(0), G.IsValidLevel(50), "
                  "G.IsValidLevel(51)"),
              "beach, false, true, false");
    EXPECT_THAT((std::array{BlockGlobal::HammerItemCount, BlockGlobal::RayGunItemCount, BlockGlobal::YoyoItemCount,
                            BlockGlobal::PinataItemCount, BlockGlobal::CurrentLevelNo}),
                ElementsAre(1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace kw
