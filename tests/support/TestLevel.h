#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BlockType.h"

namespace kw {

class Level;

// Writes a level file from a picture of its board, top row first:
//
//     TestLevel({"RRB",
//                "-.#"}).Set("maxMoves", 5).Set("redcube", 2).Cover("jail", {"j..", "..."}).Drops("YG")
//
// Y R B G P O are cubes; - and | rockets; * a bomb; y r b g p o wind balls; . is an empty cell and # a hole. A cover's
// picture has j and J for one and two jail layers, w and W for bubbles, c for a closed and u for an open bag.
//
// 1 to 7 are the toys, 5 being the big doll; C is a castle, D a duck shelf, E an egg basket, F a camera, L a mailbox
// and U a magnet; + is a further cell of a large item. The layer "duckColor" takes the letters of the cubes.
// W is a wooden box, X a crate, V a vase, N a coconut, S a snow globe, T a bottle, K the nesting dolls, @ a balloon,
// I ice, Q a penguin, M a mimic and A a paper plane. These are red: q a balloon, h and k cacti of one and two flowers
// (read back as h), and ^ > v < lawnmowers (read back as <).
class TestLevel {
public:
    using Picture = std::initializer_list<std::string_view>;

    explicit TestLevel(Picture rows);
    // From tile ids.
    TestLevel(int width, std::vector<int> tiles);

    // Puts any tile id into a cell, counted from the bottom left.
    TestLevel& Tile(int x, int y, int tileId);
    TestLevel& Set(std::string_view key, int value);
    TestLevel& SetJson(std::string_view key, std::string_view json);
    TestLevel& Cover(std::string_view layer, Picture rows);
    // The drop group "group1", without limits.
    TestLevel& Drops(std::string_view tiles);
    // Each object is JSON such as {"gid": 1}, and the properties are JSON members without the braces.
    TestLevel& Group(std::string_view name, std::string_view properties, std::string_view objects);
    TestLevel& Layer(std::string json);

    // With 50 moves unless it has a limit, and a goal that nothing counts unless it has one.
    TestLevel Playable() const;
    // The letter of an item, or '?'.
    static char LetterOf(BlockType type);

    std::string Text() const;
    // Through the level reader, so without items.
    std::shared_ptr<Level> Build() const;

private:
    int mWidth;
    std::vector<int> mTiles;
    std::vector<std::string> mProperties;
    std::vector<std::string> mLayers;
};

}  // namespace kw
