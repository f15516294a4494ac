/*
 * Builds a random but repeatable level from the draws of the generator it is given. Design fills
 * one flat list of tiles, large pieces first, then holes, power-ups and other items, and each step
 * takes only spots that still hold kAnyCube. Covers and drops follow, and whatever has a goal key
 * adds it to mGoals, from which the level's goals are picked near the end. The order and number of
 * draws decide the result, so adding or moving one changes the levels that existing seeds give.
 */
#include "support/RandomLevel.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "board/BlockSpaceGrid.h"

namespace kw {
namespace {

constexpr int kHole = 0;
// Doubles as the mark of a free spot: TryToPlace and Scatter overwrite only this value.
constexpr int kAnyCube = 90;
constexpr int kRedCube = 2;
constexpr int kYellowDucks = 131;
// Must not be less than the side of the largest piece, or TryToPlace would have no position to
// draw. A side of 3 on a width of 4 leaves the positions 0 and 1.
constexpr int kSmallestBoard = 4;

struct Kind {
    int tile;
    const char* goal = nullptr;
    // Its tile is the first of one for each colour.
    bool isColored = false;
};

// clang-format off
constexpr Kind kKinds[] = {
    {7, "mailbox"}, {141, nullptr, true}, {151, nullptr, true}, {161, nullptr, true}, {171, nullptr, true},
    {23}, {36}, {38}, {41, nullptr, true}, {55}, {8, "mailBottle"}, {9, "woodcross"}, {21, "coconut"}, {25, "matry"},
    {27, "snowglobe"}, {34, "woodbox"}, {35, "balloon"}, {56, "ice"}, {57, "penguin"}, {58, "vase"}, {59, "mimic"},
    {191, "magnet"}, {122, "colorBalloon", true}, {71, "yellowCactus", true}, {181, "redCactus", true},
    {61, "toy1"}, {62, "toy2"}, {63, "toy3"}, {64, "toy4"}, {66, "toy6"}, {67, "toy7"},
};
// clang-format on
// Mailboxes and lawnmowers would soon plug every column.
constexpr auto kDroppable = std::span(kKinds).subspan<5>();
constexpr int kPowerUps[] = {23, 36, 38, 41, 42};

struct Piece {
    int side;
    // Top row first.
    std::vector<int> tiles;
    const char* goal;
};

// Each list needs side times side tiles, as TryToPlace derives row and column from the index.
const Piece kPieces[] = {
    {2, {52, 53, 51, 54}, "toy5"},
    {2, {29, 30, 28, 31}, "photo"},
    {2, {82, 83, 81, 84}, "castle"},
    {2, {86, 87, 85, 88}, "egg"},
    {3, {111, 112, 113, 114, 115, 116, 117, 118, 119}, "duck"},
};

struct Cover {
    const char* layer;
    int tiles[2];
};

// Each layer's name is also the key of its goal.
constexpr Cover kCovers[] = {{"bubble", {37, 39}}, {"jail", {24, 26}}, {"bag", {195, 196}}};

class Designer {
public:
    explicit Designer(Random& random) : mRandom(random) {}

    TestLevel Design() {
        // The opening move stays clear of all that follows.
        mTiles[0] = mTiles[1] = kRedCube;
        for (int left = mRandom.Range(0, 4); left > 0; --left) TryToPlace(Pick(kPieces));
        Scatter(mRandom.Range(0, 15), [] { return kHole; });
        Scatter(mRandom.Range(0, 20), [this] { return Pick(kPowerUps); });
        for (int left = mRandom.Range(1, 8); left > 0; --left) {
            const Kind& kind = Pick(kKinds);
            // TileOf runs for each tile placed, so a coloured kind comes in mixed colours. It also
            // adds the goal each time, which makes a common item more likely to be picked as a
            // goal.
            Scatter(mRandom.Range(2, 8), [&] { return TileOf(kind); });
        }

        TestLevel level(mWidth, mTiles);
        AddCovers(level);
        AddDrops(level);
        // Comes after the covers and drops because both add to mGoals. The list starts with
        // "redcube", so there is always something to pick.
        for (int left = mRandom.Range(1, 4); left > 0; --left) level.Set(Pick(mGoals), mRandom.Range(1, 5));
        if (Chance(40)) level.Set("bluecube", mRandom.Range(10, 60));
        return level.Set("maxMoves", mRandom.Range(4, 14)).Set("planeHP", mRandom.Range(1, 10));
    }

private:
    // The upper bound of Range is excluded, so the draw is 0 to 99 and a percent of 40 accepts 40
    // of the 100 values.
    bool Chance(int percent) { return mRandom.Range(0, 100) < percent; }

    template <class List>
    const std::ranges::range_value_t<List>& Pick(const List& list) {
        return list[mRandom.Range(0, static_cast<int>(std::size(list)))];
    }

    int TileOf(const Kind& kind) {
        if (kind.goal) mGoals.push_back(kind.goal);
        // With three colours a first tile of 141 gives 141, 142 or 143. A kind without colours
        // makes no draw.
        return kind.tile + (kind.isColored ? mRandom.Range(0, mColors) : 0);
    }

    template <class Make>
    void Scatter(int percent, Make make) {
        for (int& tile : mTiles) {
            // The chance is drawn only for free spots, so the tiles placed earlier affect how many
            // draws are used.
            if (tile == kAnyCube && Chance(percent)) tile = make();
        }
    }

    void TryToPlace(const Piece& piece) {
        const int left = mRandom.Range(0, mWidth - piece.side + 1);
        const int top = mRandom.Range(0, mHeight - piece.side + 1);
        // Works on a copy, so that a piece that meets a taken spot halfway leaves the board and
        // the goals as they were.
        std::vector<int> tiles = mTiles;
        for (int index = 0; index < std::ssize(piece.tiles); ++index) {
            // On a board 5 wide, a piece of side 2 at left 2 and top 1 puts its index 3 in row 2,
            // column 3, which is (1 + 1) * 5 + 2 + 1 = 13.
            int& tile = tiles[(top + index / piece.side) * mWidth + left + index % piece.side];
            if (tile != kAnyCube) return;
            tile = piece.tiles[index];
        }
        mTiles = tiles;
        mGoals.push_back(piece.goal);
    }

    void AddCovers(TestLevel& level) {
        const auto addLayer = [&](const char* name, const std::vector<int>& tiles) {
            // Doubled braces print as single ones, and the vector prints as "[0, 24, 0]", which is
            // also a JSON array.
            level.Layer(fmt::format(R"({{"name": "{}", "data": {}}})", name, tiles));
        };
        std::vector<int> tiles(mTiles.size());
        for (const Cover& cover : kCovers) {
            if (Chance(50)) continue;
            const int percent = mRandom.Range(3, 20);
            // Starts at 2 to keep the opening move uncovered: the first two entries stay 0. The
            // other entries are all rewritten for each cover, so nothing carries over from the one
            // before.
            for (std::size_t index = 2; index < tiles.size(); ++index)
                tiles[index] = mTiles[index] != kHole && Chance(percent) ? Pick(cover.tiles) : 0;
            addLayer(cover.layer, tiles);
            mGoals.push_back(cover.layer);
        }
        // A hole takes no cover, but draws its colour all the same, so that each seed keeps its level.
        for (std::size_t index = 0; index < tiles.size(); ++index) {
            const int ducks = kYellowDucks + mRandom.Range(0, mColors);
            tiles[index] = mTiles[index] == kHole ? 0 : ducks;
        }
        addLayer("duckColor", tiles);
    }

    void AddDrops(TestLevel& level) {
        // Limits the dropped cubes to the first mColors letters: three colours give "YRB".
        level.Drops(std::string_view("YRBGPO").substr(0, mColors));
        std::vector<std::string> objects;
        for (int left = mRandom.Range(0, 4); left > 0; --left)
            objects.push_back(fmt::format(R"({{"gid": {}}})", TileOf(Pick(kDroppable))));
        // A group with nothing to drop is refused.
        if (objects.empty()) return;
        level.Group("group2", R"("useForDrop": "yes", "ratio": 0.15, "generatePerTurn": 2)",
                    fmt::format("{}", fmt::join(objects, ",")));
    }

    Random& mRandom;
    // Members are initialised in the order of their declaration and these draw from the generator,
    // so their order is part of what a seed means. The tile list also needs both sizes before it.
    const int mWidth = mRandom.Range(kSmallestBoard, kMaxBoardSize + 1);
    const int mHeight = mRandom.Range(kSmallestBoard, kMaxBoardSize + 1);
    const int mColors = mRandom.Range(3, 6);
    // The parentheses ask for that many copies of kAnyCube, where braces would make a list of just
    // two numbers.
    std::vector<int> mTiles = std::vector<int>(mWidth * mHeight, kAnyCube);
    std::vector<const char*> mGoals{"redcube"};
};

}  // namespace

TestLevel RandomLevel(Random& random) {
    return Designer(random).Design();
}

}  // namespace kw
