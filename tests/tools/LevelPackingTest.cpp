#include "pack/LevelPacking.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "board/BlockGlobal.h"
#include "board/level/TileIds.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "pack/LevelTiles.h"
#include "support/PlayTest.h"
#include "support/TempDir.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kSources = KITEWAVE_SOURCE_DIR;
const fs::path kFixtures = kSources / "tests/tools/levels";

std::string Fixture(std::string_view name) {
    return Files::ReadText(kFixtures / name);
}

// A level of the smallest form that the packer takes, with `layer` added.
std::string LevelWith(std::string_view mapKeys, std::string_view layer = "") {
    return fmt::format(R"({{{}"layers": [{{"name": "grid", "width": 2, "height": 1, "data": [1, 2]}}{}{}]}})", mapKeys,
                       layer.empty() ? "" : ", ", layer);
}

TEST(LevelPackingTest, TheEditorsExportPacksToTheBytesOfItsHandWrittenTwin) {
    const std::string packed = PackLevel(Fixture("tiled-made.json"));
    EXPECT_EQ(packed, PackLevel(Fixture("hand-written.json")));

    // The editor lists properties by name, so "star1" comes after "score", and typed values keep their types.
    const Json level = ParseJson(packed);
    EXPECT_EQ(ToJsonText(level["properties"]), R"({"maxMoves":20,"redcube":10,"score":999,"stage":"beach",)"
                                               R"("star1":500,"star2":1500,"star3":3000})");
    EXPECT_EQ(ToJsonText(level["layers"][3]["properties"]), R"({"generatePerTurn":3,"ratio":0.5,"useForDrop":"yes"})");
    EXPECT_EQ(ToJsonText(level["layers"][3]["objects"][1]), R"({"gid":2,"x":58,"y":0,"properties":{"max":2,)"
                                                            R"("ratio":0.25}})");
    // Only what the reader reads is left.
    EXPECT_FALSE(level.contains("tilesets") || level["layers"][0].contains("opacity"));
}

struct RefusedLevel {
    std::string level;
    std::string_view reason;
};

// Each level fails to pack, with its reason in the message.
void ExpectEachRefused(std::span<const RefusedLevel> cases) {
    for (const auto& [level, reason] : cases) {
        try {
            PackLevel(level);
            ADD_FAILURE() << "packed: " << level;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason)) << level;
        }
    }
}

TEST(LevelPackingTest, WhatTheReaderWouldMisreadFailsWithTheLayerAndTheReason) {
    const auto objects = [](std::string_view objects) {
        return fmt::format(R"({{"name": "group1", "type": "objectgroup", "objects": [{}]}})", objects);
    };
    const auto property = [](std::string_view type, std::string_view value) {
        return fmt::format(R"("properties": [{{"name": "maxMoves", "type": "{}", "value": {}}}], )", type, value);
    };
    const RefusedLevel cases[] = {
        {LevelWith("", R"({"name": "jail", "data": "AQAAAAIAAAA=", "encoding": "base64"})"),
         R"(layer "jail": the tiles are encoded)"},
        {LevelWith("", R"({"name": "bag", "data": "eJxjZGBgAAAADAAD", "encoding": "base64", "compression": "zlib"})"),
         R"(layer "bag": the tiles are encoded or compressed)"},
        {LevelWith("", R"({"name": "bag", "data": [0, 0], "encoding": "csv", "compression": "gzip"})"), "compressed"},
        {LevelWith("", R"({"name": "bubble", "data": [2147483685, 0]})"), "at column 0, row 0 from the top is flipped"},
        {LevelWith("", R"({"name": "bubble", "width": 2, "data": [0, 1073741861]})"),
         "at column 1, row 0 from the top is flipped"},
        {LevelWith("", objects(R"({"id": 7, "gid": 536870913})")), "the tile of the object 7 is flipped or turned"},
        {LevelWith("", R"({"name": "grid2", "data": [1, -1]})"), "is -1, which is no tile id"},
        {LevelWith(R"("infinite": true, )"), "the map: is infinite"},
        {LevelWith("", R"({"name": "decor", "type": "group", "layers": []})"),
         R"(layer "decor": is a group of layers)"},
        {LevelWith("", R"({"name": "grid", "chunks": []})"), "is in chunks"},
        {LevelWith(R"("tilesets": [{"firstgid": 1}, {"firstgid": 209}], )"), "more than one tile set"},
        {LevelWith(R"("tilesets": [{"firstgid": 5, "source": "kitewave.tsx"}], )"), "starts at the id 5 rather than 1"},
        {R"({"layers": [{"name": "grid", "width": 2, "data": [1, 13]}]})",
         R"(layer "grid": the tile at column 1, row 0 from the top has the id 13, which stands for no item)"},
        {LevelWith("", R"({"name": "jail", "data": [0, 1]})"), "has the id 1, which stands for no cover"},
        {LevelWith("", objects(R"({"id": 3, "gid": 200})")), "the tile of the object 3 has the id 200"},
        {LevelWith("", objects(R"({"gid": 1, "y": 57.5})")), "an object lies at y = 57.5, which is not a whole pixel"},
        {LevelWith("", R"({"name": "portal"})"), "no level with portals"},
        {R"({"layers": [{"name": "Grid", "data": [1]}]})", "has no tile layer named \"grid\""},
        {LevelWith(R"("properties": "maxMoves=20", )"), "the map: the properties are neither an object nor a list"},
        {LevelWith(R"("properties": [["maxMoves", 20]], )"), "a property is not a record"},
        {LevelWith(R"("properties": [{"name": "maxMoves"}], )"), "a property is not a record"},
        {LevelWith(property("color", R"("#ff0000ff")")), R"("maxMoves" is of the type "color")"},
        {LevelWith(property("class", R"({"moves": 20})")), R"(the type "class")"},
        {LevelWith(property("int", "20.5")), R"(the type "int")"},
        {LevelWith(property("bool", R"("yes")")), R"("maxMoves" is a bool)"},
        {LevelWith("", R"({"name": "group1", "properties": [{"name": "useForDrop", "type": "bool", "value": true}]})"),
         R"(layer "group1": the property "useForDrop" is a bool, which the game reads as no)"},
        {LevelWith(R"("properties": [{"name": "a", "type": "int", "value": 1}, {"name": "a", "type": "int", )"
                   R"("value": 2}], )"),
         R"(the property "a" is given twice)"},
        {LevelWith("", R"({"name": "group2", "properties": [{"name": "ratio", "type": "float"}]})"),
         R"(layer "group2": a property is not a record)"},
        // Forms that the game reads as nothing, so that the level would lose its goals, cells or covers.
        {LevelWith(R"("properties": 20, )"), "the map: the properties are neither an object nor a list"},
        {LevelWith("", objects(R"({"gid": 1, "properties": [["max", 2]]})")),
         R"(layer "group1": a property is not a record)"},
        {LevelWith("", R"({"name": "jail", "data": {"0": 24}})"), R"(layer "jail": the tiles are)"},
        {LevelWith("", R"({"name": "bubble", "data": [true, 37]})"), "row 0 from the top is true, which is no tile id"},
        {LevelWith("", R"({"name": "bubble", "data": [37, [37]]})"), "is [37], which is no tile id"},
        {LevelWith("", R"({"name": "bubble", "data": [37, {"id": 37}]})"), R"(is {"id":37}, which is no tile id)"},
        {LevelWith("", R"({"name": "group1", "objects": {"gid": 1}})"), "the objects are not a list"},
        {LevelWith("", R"({"name": "group1", "objects": [1]})"), "an object is not a record"},
        {R"({"layers": {"grid": {"name": "grid", "width": 1, "height": 1, "data": [1]}}})", "has no list of layers"},
        {R"({"layers": [7, {"name": "grid", "width": 1, "height": 1, "data": [1]}]})", "a layer is not a record"},
    };
    ExpectEachRefused(cases);
}

// As the map editor writes them, each of these would be won by the first tap, or could not be played at all.
TEST(LevelPackingTest, ALevelThatCannotBePlayedAsMeantFailsWithTheLayerAndTheReason) {
    const auto property = [](std::string_view name, std::string_view type, std::string_view value) {
        return fmt::format(R"({{"name": "{}", "type": "{}", "value": {}}})", name, type, value);
    };
    const std::string moves = property("maxMoves", "int", "20");
    const std::string goal = property("redcube", "int", "2");
    // A bomb, so that the start holds a move, and a magnet.
    const auto map = [&](std::vector<std::string> properties, std::string_view layers = "") {
        return fmt::format(R"({{"properties": [{}], "layers": [{}{}{}]}})", fmt::join(properties, ", "),
                           R"({"name": "grid", "type": "tilelayer", "width": 2, "height": 1, "data": [23, 191]})",
                           layers.empty() ? "" : ", ", layers);
    };
    const auto grid = [&](int width, int height, std::size_t tiles) {
        return fmt::format(R"({{"properties": [{}, {}], "layers": [{{"name": "grid", "width": {}, "height": {}, )"
                           R"("data": {}}}]}})",
                           moves, goal, width, height, std::vector<int>(tiles, 2));
    };
    const auto group = [](std::string_view property) {
        return fmt::format(
            R"({{"name": "group1", "type": "objectgroup", "properties": [{}], "objects": [{{"gid": 1}}]}})", property);
    };
    const auto condition = [&](std::string_view key, std::string_view text) {
        return map({moves, goal},
                   group(fmt::format(R"({{"name": "{}", "type": "string", "value": "{}"}})", key, text)));
    };
    const auto points = [](std::string_view objects) {
        return fmt::format(R"({{"name": "magnetColor", "type": "objectgroup", "objects": [{}]}})", objects);
    };
    const RefusedLevel cases[] = {
        {map({}), R"(the map: "maxMoves" is missing: a level gives a whole number of moves above 0)"},
        {map({moves}), "the map: no goal asks for anything: give one a whole count above 0"},
        {map({moves, property("score", "int", "900"), property("star1", "int", "900"), property("star2", "int", "2000"),
              property("star3", "int", "4000")}),
         "no goal asks for anything"},
        {map({property("maxMoves", "float", "25.5"), goal}), R"("maxMoves" is 25.5, which is not a whole number)"},
        {map({property("maxMoves", "int", "0"), goal}), R"("maxMoves" is 0: a level gives a whole number of moves)"},
        {map({moves, property("redcube", "float", "2.5")}), R"("redcube" is 2.5, which is not a whole number)"},
        {map({moves, property("redcube", "string", R"("ten")")}), R"("redcube" is ten, which is not)"},
        {map({moves, property("redcube", "int", "-2")}), "no goal asks for anything"},
        {map({moves, goal, property("bluecube", "int", "-30")}),
         R"(the map: the goal "bluecube" is -30, which is met already: give it a whole count above 0)"},
        {map({property("woodbox", "int", "0"), moves, goal}), R"(the goal "woodbox" is 0, which is met already)"},
        {map({moves, goal}, group(R"({"name": "condition1", "type": "string", "value": "countOfMovesLeft <= abc"})")),
         R"(layer "group1": the condition "condition1" is "countOfMovesLeft <= abc", which the game cannot read: it )"
         R"(needs a comparison with a whole number)"},
        // The reader takes a key that it does not know for a condition as well.
        {map({moves, goal}, group(R"({"name": "when", "type": "string", "value": "countofmovesmade >"})")),
         R"(the condition "when" is "countofmovesmade >", which the game cannot read)"},
        {map({moves, goal}, group(R"({"name": "conditionB", "type": "string", "value": "countOfMovesMade > )"
                                  R"(2147483648"})")),
         "which the game cannot read: its number is beyond 2147483647"},
        // Misspelt, the condition is left out or read otherwise, and the group drops from the first move.
        {condition("condition1", "countOfMoveLeft <= 5"),
         R"(layer "group1": the condition "condition1" is "countOfMoveLeft <= 5", which the game reads as no )"
         R"(condition at all, so that the group drops from the first move: it knows no word "countOfMoveLeft", only )"
         R"(countOfMovesLeft and countOfMovesMade)"},
        {condition("colour", "red"), R"(the condition "colour" is "red", which the game reads as no condition at all)"},
        {condition("condition2", "countOfMovesLefts>=5"),
         R"(which the game reads as countOfMovesLeft >= 5: it knows no word "countOfMovesLefts")"},
        {condition("condition1", "countOfMovesLeft < 5x"),
         R"(layer "group1": the condition "condition1" is "countOfMovesLeft < 5x", which the game reads as )"
         R"(countOfMovesLeft < 5: it passes over "x", since nothing but spaces may follow the number)"},
        {condition("condition1", "countofmovesmade > 2 or countOfMovesLeft < 3"),
         R"(reads as countOfMovesMade > 2: it passes over "or countOfMovesLeft < 3")"},
        // The reader passes over a key that it does not know, and a goal with it.
        {map({moves, goal, property("woodBox", "int", "3")}),
         R"(the map: the property "woodBox" is none that the game reads, so it would change nothing: the game reads )"
         R"("woodbox", written so)"},
        {map({moves, goal, property("theme", "string", R"("beach")")}),
         R"(the map: the property "theme" is none that the game reads)"},
        {map({property("maxmoves", "int", "20"), goal}), R"(the game reads "maxMoves", written so)"},
        {map({moves, goal}, R"({"name": "group1", "type": "objectgroup", "objects": []})"),
         R"(layer "group1": the drop group has no objects to drop)"},
        {map({moves, goal}, R"({"name": "group1", "properties": [{"name": "dropAmount", "type": "float", )"
                            R"("value": 1.5}], "objects": [{"gid": 1}]})"),
         R"(layer "group1": "dropAmount" is 1.5, which is not a whole number)"},
        {grid(10, 10, 100), R"(layer "grid": the board is 10 by 10: it has 1 to 9 columns and as many rows)"},
        {grid(9, 10, 90), "the board is 9 by 10"},
        {grid(2, 2, 3), R"(layer "grid": holds 3 tiles, but the board has 4 cells)"},
        {map({moves, goal}, R"({"name": "jail", "data": [24]})"), R"(layer "jail": holds 1 tiles, but the board)"},
        {map({moves, goal}, R"({"name": "bubble", "width": 2, "data": [37, 1]})"),
         R"(layer "bubble": the tile at column 1, row 0 from the top has the id 1, which stands for no cover)"},
        {R"({"properties": {"maxMoves": 20, "redcube": 2}, "layers": [{"name": "grid", "width": 2, "height": 1,
             "data": [2, 0]}, {"name": "bag", "data": [0, 195]}]})",
         R"(layer "bag": the cover at column 1, row 0 from the top lies on a hole)"},
        {map({moves, goal}, points(R"({"x": 0, "y": 29, "point": true})")),
         R"(layer "magnetColor": the point at x = 0, y = 29 lies on no magnet: put it on the bottom left corner of a )"
         R"(magnet's cell)"},
        // The middle of the magnet's cell is nearer the corner of the next one.
        {map({moves, goal}, points(R"({"x": 87, "y": 29})")), "the point at x = 87, y = 29 lies on no magnet"},
    };
    ExpectEachRefused(cases);

    // Conditions that the reader takes as written, and keys that it knows and leaves out.
    for (const std::string_view text : {"countOfMovesLeft <= 5", " COUNTOFMOVESMADE>2 ", "countOfMovesLeft < 5  "}) {
        EXPECT_NO_THROW(PackLevel(condition("condition1", text))) << text;
    }
    EXPECT_NO_THROW(PackLevel(map({moves, goal, property("stage", "int", "3"), property("chargeBomb", "int", "9")})));
    // A magnet's point lies within half a tile of the bottom left corner of its cell.
    for (const std::string_view point : {R"({"x": 58, "y": 58})", R"({"x": 30, "y": 84})", R"({"x": 86, "y": 30})"}) {
        EXPECT_NO_THROW(PackLevel(map({moves, goal}, points(point)))) << point;
    }
}

// Nothing is shuffled before the first move, so the player of such a start could tap nothing, for good.
TEST(LevelPackingTest, AStartOfFixedTilesWithoutAMoveFails) {
    struct Start {
        std::string_view grid, covers = "";
        bool holdsMove;
    };
    const Start cases[] = {
        {"[1, 2, 2, 1]", "", false},
        {"[1, 1, 2, 3]", "", true},
        {"[1, 2, 1, 2]", "", true},
        // A cube without a colour of its own, or one that a jail or a closed bag holds, matches none.
        {"[1, 56, 56, 1]", "", false},
        {"[2, 2, 3, 4]", R"({"name": "jail", "data": [0, 24, 0, 0]})", false},
        {"[2, 2, 3, 4]", R"({"name": "bag", "data": [195, 0, 0, 0]})", false},
        {"[2, 2, 3, 4]", R"({"name": "bubble", "data": [0, 26, 0, 0]})", false},
        {"[2, 2, 3, 4]", R"({"name": "bag", "data": [196, 0, 0, 0]})", true},
        {"[2, 2, 3, 4]", R"({"name": "bubble", "data": [37, 39, 0, 0]})", true},
        // A power-up can be tapped, but not through a jail.
        {"[1, 2, 23, 3]", "", true},
        {"[1, 2, 36, 3]", R"({"name": "jail", "data": [0, 0, 24, 0]})", false},
        // What the drop groups draw or drop at the start may make a move: in place of a random tile, in a cell that
        // the reader leaves empty, or in the place of a toy that leaves the floor, and of what falls after it.
        {"[1, 2, 90, 3]", "", true},
        {"[1, 2, 101, 3]", "", true},
        {"[1, 2, 202, 3]", "", true},
        {"[1, 2, 14, 3]", "", true},
        {"[1, 2, 61, 3]", "", true},
        {"[61, 2, 1, 3]", "", false},
        {"[1, 2, 61, 3]", R"({"name": "jail", "data": [0, 0, 24, 0]})", false},
        {"[52, 53, 51, 54]", R"({"name": "jail", "data": [0, 0, 24, 0]})", true},
    };
    std::vector<RefusedLevel> refused;
    for (const Start& start : cases) {
        std::string level = fmt::format(
            R"({{"properties": {{"maxMoves": 5, "redcube": 1}}, "layers": [{{"name": "grid", "width": 2, "height": 2, )"
            R"("data": {}}}, {{"name": "group1", "objects": [{{"gid": 4}}]}}{}{}]}})",
            start.grid, start.covers.empty() ? "" : ", ", start.covers);
        if (start.holdsMove) {
            EXPECT_NO_THROW(PackLevel(level)) << level;
        } else {
            refused.push_back({std::move(level),
                               R"(layer "grid": the start holds no move: no power-up outside a jail, )"
                               R"(and no two touching cubes of one colour outside jails and closed )"
                               R"(bags)"});
        }
    }
    ExpectEachRefused(refused);
}

// The packer cooks its levels on all of its threads, and the check of a fixed start builds the board as the game does,
// so that what the game's objects share is used from all of them at once.
TEST(LevelPackingTest, LevelsPackOnManyThreadsAtOnceAsOnOne) {
    const std::string level =
        R"({"properties": {"maxMoves": 5, "redcube": 1}, "layers": [{"name": "grid", "width": 2, "height": 2, )"
        R"("data": [1, 1, 2, 3]}, {"name": "group1", "objects": [{"gid": 4}]}]})";
    const std::string alone = PackLevel(level);
    constexpr int kThreads = 16, kLevelsEach = 10000;
    std::vector<int> differing(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, thread] {
                for (int i = 0; i < kLevelsEach; ++i) differing[thread] += PackLevel(level) != alone;
            });
        }
    }
    EXPECT_THAT(differing, testing::Each(0));
}

TEST(LevelPackingTest, TheReadersOwnFormPassesWithItsValuesAsTheyStand) {
    const std::string level = R"({"properties": {"maxMoves": "9", "star1": 1, "score": "2", "fullVacuum": true,
        "redcube": 3.0}, "layers": [{"name": "grid", "width": 2, "height": 1, "data": [101, 2], "x": 4},
                   {"name": "notes", "objects": [{"name": "idea", "x": 1.0}]}]})";
    EXPECT_EQ(PackLevel(level),
              R"({"properties":{"maxMoves":"9","star1":1,"score":"2","fullVacuum":true,"redcube":3.0},)"
              R"("layers":[{"name":"grid","width":2,"height":1,"data":[101,2]},{"name":"notes",)"
              R"("objects":[{"x":1,"y":0}]}]})");
}

// The tile set's picture, as the build paints it: what stands for an item or a cover shows one, and the rest is blank.
// Ids that stand for different things look different.
TEST(LevelTilesTest, EveryTileIdHasAPictureOfItsOwn) {
    const Image sheet =
        Image::Decode(Files::Read(fs::read_symlink("/proc/self/exe").parent_path() / "level-tiles.png"));
    ASSERT_EQ(sheet.Size(), glm::ivec2(LevelTiles::kColumns, LevelTiles::kRows) * LevelTiles::kTilePixels);
    const std::string tileSet = Files::ReadText(kSources / "content/levels/kitewave.tsx");
    EXPECT_THAT(tileSet, HasSubstr(fmt::format(R"(tilewidth="{0}" tileheight="{0}" tilecount="{1}" columns="{2}")",
                                               LevelTiles::kTilePixels, LevelTiles::kColumns * LevelTiles::kRows,
                                               LevelTiles::kColumns)));
    EXPECT_THAT(tileSet, HasSubstr(fmt::format(R"(source="../../build/release/level-tiles.png" width="{}" height="{}")",
                                               sheet.Width(), sheet.Height())));
    constexpr int kTilePixels = LevelTiles::kTilePixels * LevelTiles::kTilePixels;
    // The pixels of a tile, premultiplied, so that what is hidden does not count.
    const auto pixelsOf = [&](int id) {
        const int index = id - 1;
        const glm::ivec2 corner =
            glm::ivec2(index % LevelTiles::kColumns, index / LevelTiles::kColumns) * LevelTiles::kTilePixels;
        std::vector<glm::ivec4> pixels;
        for (int y = 0; y < LevelTiles::kTilePixels; ++y) {
            for (int x = 0; x < LevelTiles::kTilePixels; ++x) {
                const Rgba8 pixel = sheet.At(corner.x + x, corner.y + y);
                pixels.emplace_back(glm::ivec4(pixel.r, pixel.g, pixel.b, 255) * int{pixel.a} / 255);
            }
        }
        return pixels;
    };
    // How many pixels of two tiles an eye tells apart.
    const auto differing = [](const std::vector<glm::ivec4>& one, const std::vector<glm::ivec4>& other) {
        constexpr int kVisibleStep = 24;
        int count = 0;
        for (std::size_t at = 0; at < one.size(); ++at) {
            const glm::ivec4 step = glm::abs(one[at] - other[at]);
            count += std::max({step.r, step.g, step.b, step.a}) > kVisibleStep;
        }
        return count;
    };
    const std::vector<glm::ivec4> blank(kTilePixels);
    std::map<int, std::vector<glm::ivec4>> shown;
    for (int id = 1; id <= LevelTiles::kColumns * LevelTiles::kRows; ++id) {
        const bool standsForSomething = TileIds::IsKnown(id) || TileIds::IsCover(id);
        std::vector<glm::ivec4> pixels = pixelsOf(id);
        EXPECT_EQ(differing(pixels, blank) > kTilePixels / 8, standsForSomething) << "tile " << id << " is drawn";
        if (standsForSomething) shown.emplace(id, std::move(pixels));
    }

    // Ids that stand for one thing may share a picture, as the fillers of a big item do; others have to differ, if
    // only in the number of a drop group.
    constexpr int kFewestDifferingPixels = 16;
    const auto meaning = [](int id) {
        return std::pair(TileIds::IsKnown(id) ? std::optional(TileIds::MapValue(id)) : std::nullopt,
                         TileIds::IsCover(id) ? id : 0);
    };
    for (auto one = shown.begin(); one != shown.end(); ++one) {
        for (auto other = std::next(one); other != shown.end(); ++other) {
            if (meaning(one->first) == meaning(other->first)) continue;
            EXPECT_GE(differing(one->second, other->second), kFewestDifferingPixels)
                << "tiles " << one->first << " and " << other->first << " look alike";
        }
    }
}

// Shipped level -> the editor's own file -> JSON again, as a designer who opens, saves and exports it would.
TEST(TiledRoundTripTest, EveryShippedLevelOpensInTheEditorAndComesBackToTheSameBytes) {
    if (std::system("command -v tiled >/dev/null") != 0) GTEST_SKIP() << "the map editor is not installed";
    const TempDir folder;
    // The editor keeps its settings and counts its runs in the user's folders: it gets folders of its own.
    fs::create_directory(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all);
    const std::string tiled = fmt::format(
        "env XDG_CONFIG_HOME='{0}/config' XDG_DATA_HOME='{0}/data' "
        "XDG_CACHE_HOME='{0}/cache' XDG_RUNTIME_DIR='{0}/run' "
        "QT_QPA_PLATFORM=offscreen tiled",
        folder.Path().string());
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(kSources / "content/levels")) {
        if (entry.path().extension() != ".json") continue;
        const fs::path tmx = folder / entry.path().filename().replace_extension(".tmx");
        const fs::path json = folder / entry.path().filename();
        const std::string command =
            fmt::format("{0} --export-map tmx '{1}' '{2}' 2>/dev/null && {0} --export-map json '{2}' '{3}' 2>/dev/null",
                        tiled, entry.path().string(), tmx.string(), json.string());
        ASSERT_EQ(std::system(command.c_str()), 0) << entry.path();
        EXPECT_THAT(Files::ReadText(tmx), HasSubstr(R"(<tileset firstgid="1" source=")")) << entry.path();
        EXPECT_EQ(PackLevel(Files::ReadText(json)), PackLevel(Files::ReadText(entry.path()))) << entry.path();
        ++levels;
    }
    EXPECT_GE(levels, 40);
}

using TiledLevelTest = PlayTest;

// Unpacked, the editor's lists of properties read as none: the cells stay, and the goals, the moves and the magnet's
// colours are lost.
TEST_F(TiledLevelTest, TheEditorsExportReadsUnpackedWithoutItsProperties) {
    WriteOverride("zumi-package/zumi_0901.json", Fixture("tiled-made.json"));
    WriteOverride("zumi-package/zumi_0902.json", PackLevel(Fixture("tiled-made.json")));
    const auto unpacked = BlockGlobal::LoadLevel(901);
    const auto packed = BlockGlobal::LoadLevel(902);
    ASSERT_TRUE(unpacked && packed);
    EXPECT_EQ(unpacked->MoveGoal, 0);
    EXPECT_TRUE(unpacked->mCollectGoalsDic.empty());
    const BlockSpaceGrid& grid = unpacked->CurrentBoard.CurrentBlockSpaceGrid;
    EXPECT_EQ(grid.GetBlockSpace(2, 1)->mMagentColorArray, "RGB");
    EXPECT_EQ(grid.WalkOnExistings().size(), packed->CurrentBoard.CurrentBlockSpaceGrid.WalkOnExistings().size());
}

class TiledTwinTest : public PlayTest, public testing::WithParamInterface<const char*> {};

// Each run starts from the same seed, so both twins must play alike.
TEST_P(TiledTwinTest, PlaysAlikePacked) {
    WriteOverride("zumi-package/zumi_0902.json", PackLevel(Fixture(GetParam())));
    const auto level = BlockGlobal::LoadLevel(902);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->MoveGoal, 20);
    EXPECT_EQ(level->ScoreGoal, 500);
    EXPECT_EQ(level->GetGoalTarget(CollectGoal::RedCube), 10);
    EXPECT_EQ(level->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(2, 1)->mMagentColorArray, "RBY");

    Lua("BlockGlobal.SetCurrentLevel(902) BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel(902)");
    Settle();
    const std::string start = Picture() + " " + CoverPicture();
    Play(0, 2);
    EXPECT_EQ(start + " -> " + Picture(), "RRB#/B.UB/YBRR ..w./..../W... -> BBB#/BBUB/YBRR");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TiledTwinTest, testing::Values("tiled-made.json", "hand-written.json"));

}  // namespace
}  // namespace kw
