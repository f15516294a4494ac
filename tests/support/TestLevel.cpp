/*
 * Gathers tiles, properties and layers as pieces of JSON, which Text joins into one level and
 * Build passes to LevelFactory. Pictures turn into tile ids through a legend, and a letter that
 * the legend lacks throws. Names and values go in unescaped, so they have to be valid inside JSON
 * already.
 */
#include "support/TestLevel.h"

#include <map>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "board/level/Level.h"
#include "board/level/LevelFactory.h"
#include "board/level/TileIds.h"

namespace kw {
namespace {

using Legend = std::map<char, int>;

// A letter added here serves both for writing levels and for reading boards back.
// clang-format off
const Legend kTiles = {
    {'Y', 1}, {'R', 2}, {'B', 3}, {'G', 4}, {'P', 5}, {'O', 6},
    {'y', 41}, {'r', 42}, {'b', 43}, {'g', 44}, {'p', 45}, {'o', 46},
    {'-', 36}, {'|', 38}, {'*', 23}, {'.', 101}, {'#', 0},
    {'1', 63}, {'2', 64}, {'3', 61}, {'4', 62}, {'5', 51}, {'6', 66}, {'7', 67},
    {'C', 81}, {'D', 115}, {'E', 85}, {'F', 28}, {'L', 7}, {'U', 191}, {'+', 82},
    {'W', 34}, {'X', 9}, {'V', 58}, {'N', 21}, {'S', 27}, {'T', 8}, {'K', 25},
    {'@', 35}, {'q', 123}, {'h', 72}, {'k', 182}, {'I', 56}, {'Q', 57}, {'M', 59}, {'A', 55},
    {'^', 142}, {'>', 152}, {'v', 162}, {'<', 172},
};
// A letter can mean something else than in kTiles: '.' is 0 here but 101 there, and 'W' is 39
// rather than 34.
const Legend kCovers = {
    {'.', 0}, {'j', 24}, {'J', 26}, {'w', 37}, {'W', 39}, {'c', 195}, {'u', 196},
    {'Y', 131}, {'R', 132}, {'B', 133}, {'G', 134}, {'P', 135}, {'O', 136},
};
// clang-format on

std::vector<int> ToTiles(TestLevel::Picture rows, const Legend& legend) {
    std::vector<int> tiles;
    for (const std::string_view row : rows) {
        for (const char letter : row) tiles.push_back(legend.at(letter));
    }
    return tiles;
}

}  // namespace

// The first row sets the width, so there must be one, and the others need the same length for the
// height to come out right.
TestLevel::TestLevel(Picture rows) : TestLevel(static_cast<int>(rows.begin()->size()), ToTiles(rows, kTiles)) {}

TestLevel::TestLevel(int width, std::vector<int> tiles) : mWidth(width), mTiles(std::move(tiles)) {}

TestLevel& TestLevel::Tile(int x, int y, int tileId) {
    // Rows are stored top first while y counts from the bottom. With 6 tiles and a width of 3,
    // cell (1, 0) is at 6 - 3 + 1 = 4, the middle of the lower row.
    mTiles.at(mTiles.size() - (y + 1) * mWidth + x) = tileId;
    return *this;
}

TestLevel& TestLevel::Set(std::string_view key, int value) {
    return SetJson(key, std::to_string(value));
}

TestLevel& TestLevel::SetJson(std::string_view key, std::string_view json) {
    mProperties.push_back(fmt::format(R"("{}": {})", key, json));
    return *this;
}

TestLevel& TestLevel::Cover(std::string_view layer, Picture rows) {
    return Layer(fmt::format(R"({{"name": "{}", "data": {}}})", layer, ToTiles(rows, kCovers)));
}

TestLevel& TestLevel::Drops(std::string_view tiles) {
    std::vector<std::string> objects;
    // One object per letter, repeats included: "YYG" gives the gids 1, 1 and 4.
    for (const int tile : ToTiles({tiles}, kTiles)) objects.push_back(fmt::format(R"({{"gid": {}}})", tile));
    return Group("group1", R"("useForDrop": "yes")", fmt::format("{}", fmt::join(objects, ",")));
}

TestLevel& TestLevel::Group(std::string_view name, std::string_view properties, std::string_view objects) {
    return Layer(fmt::format(R"({{"name": "{}", "properties": {{{}}}, "objects": [{}]}})", name, properties, objects));
}

TestLevel& TestLevel::Layer(std::string json) {
    mLayers.push_back(std::move(json));
    return *this;
}

TestLevel TestLevel::Playable() const {
    // A one-cell level with the same properties goes through the reader, which decides whether any
    // of them is a goal; rotorGoal is added only if none is.
    TestLevel properties({"."});
    properties.mProperties = mProperties;
    TestLevel level = *this;
    if (properties.Build()->mCollectGoalsDic.empty()) level.Set("rotorGoal", 1);
    // Of two values for one key, the later counts.
    level.mProperties.insert(level.mProperties.begin(), R"("maxMoves": 50)");
    return level;
}

char TestLevel::LetterOf(BlockType type) {
    // The map runs in character order, so among letters of one type the first wins, as 'h' does
    // over 'k'.
    for (const auto& [letter, tile] : kTiles) {
        if (TileIds::MapValue(tile).mType == type) return letter;
    }
    return '?';
}

std::string TestLevel::Text() const {
    // The grid is added to a copy, so that a second call does not write it twice.
    std::vector<std::string> layers = mLayers;
    layers.push_back(fmt::format(R"({{"name": "grid", "width": {}, "height": {}, "data": {}}})", mWidth,
                                 mTiles.size() / mWidth, mTiles));
    return fmt::format(R"({{"properties": {{{}}}, "layers": [{}]}})", fmt::join(mProperties, ","),
                       fmt::join(layers, ","));
}

std::shared_ptr<Level> TestLevel::Build() const {
    return LevelFactory::BuildLevel(Text());
}

}  // namespace kw
