#include "board/level/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/BlockSpaceGrid.h"
#include "board/level/GroupCondition.h"
#include "board/level/Level.h"
#include "board/level/MapProperties.h"
#include "board/level/TileIds.h"
#include "board/level/TiledExportLevelFactory.h"
#include "board/level/TiledValue.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

constexpr int kMaxBoardSide = 9;
constexpr int kHoleTile = 0;
constexpr int kEmptyCellTile = 101;
constexpr int kFallArrowTile = 202;
constexpr int kPumpkinTile = 14;
constexpr std::string_view kCoverLayers[] = {"bubble", "jail", "duckColor", "bag"};

[[noreturn]] void Fail(std::string_view where, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", where, reason));
}

std::string Where(std::string_view layer) {
    return fmt::format("layer \"{}\"", layer);
}

std::string Shown(TiledValue value) {
    if (!value) return "missing";
    const std::string text = value.Text();
    return text.empty() ? "empty" : text;
}

// Of what the reader takes as a whole number, a value that is given must be one; one that is missing reads as 0.
void CheckWhole(TiledValue holder, std::string_view key, std::string_view where) {
    const TiledValue value = holder[key];
    if (value && !value.Whole()) {
        Fail(where, fmt::format("\"{}\" is {}, which is not a whole number", key, Shown(value)));
    }
}

struct GoalTarget {
    std::string_view key;
    int count;
};

// Of two keys for one goal, the later counts.
std::map<CollectGoal, GoalTarget> GoalTargets(TiledValue properties) {
    std::map<CollectGoal, GoalTarget> targets;
    for (const auto& [key, value] : properties.Members()) {
        if (const std::optional<CollectGoal> goal = GoalOfKey(key)) targets[*goal] = {key, value.Integer()};
    }
    return targets;
}

// The reader passes over a key that it does not know, so a goal of a misspelt key would be lost.
void CheckMapKey(std::string_view key, std::string_view where) {
    if (IsMapKey(key)) return;
    const std::optional<std::string_view> namesake = MapKeyIgnoringCase(key);
    Fail(where, namesake
                    ? fmt::format("the property \"{}\" is none that the game reads, so it would change nothing: "
                                  "the game reads \"{}\", written so, case and all",
                                  key, *namesake)
                    : fmt::format("the property \"{}\" is none that the game reads, so it would change nothing: "
                                  "give the map only the moves, the stars and goals of the keys that docs/content.md "
                                  "lists",
                                  key));
}

void CheckMapProperties(TiledValue properties) {
    constexpr std::string_view kWhere = "the map";
    for (const auto& [key, value] : properties.Members()) CheckMapKey(key, kWhere);
    for (const auto& [key, value] : properties.Members()) {
        if (IsWholeNumberKey(key)) CheckWhole(properties, key, kWhere);
    }
    const TiledValue moves = properties["maxMoves"];
    if (moves.Integer() <= 0) {
        Fail(kWhere, fmt::format("\"maxMoves\" is {}: a level gives a whole number of moves above 0", Shown(moves)));
    }
    if (std::ranges::none_of(GoalTargets(properties), [](const auto& target) { return target.second.count > 0; })) {
        Fail(kWhere, "no goal asks for anything: give one a whole count above 0");
    }
}

struct GridTiles {
    int width = 0;
    int height = 0;
    std::vector<int> tiles;

    // A hole outside the board.
    int TileAt(TiledExportLevelFactory::CellPlace cell) const {
        const bool inside = cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height;
        return inside ? tiles[static_cast<std::size_t>(cell.x + width * (height - 1 - cell.y))] : kHoleTile;
    }

    std::string PlaceOf(std::size_t index) const {
        return fmt::format("at column {}, row {} from the top", index % width, index / width);
    }
};

// The tile ids of a layer, which must be one for each cell of the board.
std::vector<int> TilesOf(TiledValue layer, std::size_t cells, std::string_view where) {
    const std::vector<TiledValue> data = layer["data"].Elements();
    if (data.size() != cells) {
        Fail(where, fmt::format("holds {} tiles, but the board has {} cells", data.size(), cells));
    }
    std::vector<int> tiles;
    for (const TiledValue tile : data) {
        if (!tile.Whole()) {
            Fail(where, fmt::format("the tile at entry {} is {}, which is no tile id", tiles.size(), Shown(tile)));
        }
        tiles.push_back(*tile.Whole());
    }
    return tiles;
}

GridTiles CheckGrid(TiledValue grid) {
    const std::string where = Where("grid");
    CheckWhole(grid, "width", where);
    CheckWhole(grid, "height", where);
    GridTiles board{grid["width"].Integer(), grid["height"].Integer()};
    const auto fits = [](int side) { return side >= 1 && side <= kMaxBoardSide; };
    if (!fits(board.width) || !fits(board.height)) {
        Fail(where, fmt::format("the board is {} by {}: it has 1 to {} columns and as many rows", board.width,
                                board.height, kMaxBoardSide));
    }
    board.tiles = TilesOf(grid, static_cast<std::size_t>(board.width * board.height), where);
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        if (!TileIds::IsKnown(board.tiles[i])) {
            Fail(where,
                 fmt::format("the tile {} has the id {}, which stands for no item", board.PlaceOf(i), board.tiles[i]));
        }
    }
    if (std::ranges::all_of(board.tiles, [](int tile) { return tile == kHoleTile; })) {
        Fail(where, "the board has no cell, only holes");
    }
    return board;
}

void CheckCovers(TiledValue layer, std::string_view name, const GridTiles& board) {
    const std::string where = Where(name);
    const std::vector<int> covers = TilesOf(layer, board.tiles.size(), where);
    for (std::size_t i = 0; i < covers.size(); ++i) {
        if (covers[i] == 0) continue;
        if (!TileIds::IsCover(covers[i])) {
            Fail(where,
                 fmt::format("the tile {} has the id {}, which stands for no cover", board.PlaceOf(i), covers[i]));
        }
        if (board.tiles[i] == kHoleTile) Fail(where, fmt::format("the cover {} lies on a hole", board.PlaceOf(i)));
    }
}

// A drop is built in a cell of its own: a hole, a fall arrow or a pumpkin would leave it empty.
bool CanDrop(int tile) {
    return TileIds::IsKnown(tile) && tile != kHoleTile && tile != kFallArrowTile && tile != kPumpkinTile;
}

// What stands before the comparison of a condition, or its first word when it has none.
std::string_view ConditionWord(std::string_view text) {
    if (const auto comparison = GroupCondition::FindComparison(text)) return Trim(comparison->before);
    const auto end = std::ranges::find_if(text, [](unsigned char letter) { return std::isalnum(letter) == 0; });
    return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

// The reader refuses the whole level for a condition on the moves that it cannot take apart, and leaves out one on any
// other word with no more than a note, so that the group drops from the first move. Of a text that it takes apart it
// reads the first comparison that follows a word, whatever comes before or after it.
void CheckDropCondition(std::string_view key, const std::string& text, std::string_view where) {
    const auto refuse = [&](std::string_view reason) {
        Fail(where, fmt::format("the condition \"{}\" is \"{}\", which the game cannot read: {}", key, text, reason));
    };
    const auto misread = [&](std::string_view reading, std::string_view reason) {
        Fail(where,
             fmt::format("the condition \"{}\" is \"{}\", which the game reads as {}: {}", key, text, reading, reason));
    };
    const std::string_view trimmed = Trim(text);
    const std::string_view word = ConditionWord(trimmed);
    const std::string unknownWord = fmt::format(
        "it knows no word \"{}\", only countOfMovesLeft and countOfMovesMade, in any case, before the comparison, as "
        "in countOfMovesLeft <= 5",
        word);
    bool isRead = false;
    try {
        isRead = GroupCondition::CreateGroupCondition(trimmed).has_value();
    } catch (const std::out_of_range&) {
        refuse("its number is beyond 2147483647");
    } catch (const std::exception&) {
        refuse("it needs a comparison with a whole number, as in countOfMovesLeft <= 5");
    }
    if (!isRead) misread("no condition at all, so that the group drops from the first move", unknownWord);
    const GroupCondition::Found comparison = *GroupCondition::FindComparison(trimmed);
    const bool isMovesLeft = StartsWithIgnoreCase(trimmed, GroupCondition::kMovesLeft);
    const std::string reading = fmt::format("{} {} {}", isMovesLeft ? "countOfMovesLeft" : "countOfMovesMade",
                                            comparison.spelling, comparison.digits);
    if (!EqualsIgnoreCase(word, GroupCondition::kMovesLeft) && !EqualsIgnoreCase(word, GroupCondition::kMovesMade)) {
        misread(reading, unknownWord);
    }
    if (!comparison.after.empty()) {
        misread(reading, fmt::format("it passes over \"{}\", since nothing but spaces may follow the number",
                                     Trim(comparison.after)));
    }
}

// Whether the group feeds refills.
bool CheckDropGroup(TiledValue layer, std::string_view name) {
    const std::string where = Where(name);
    for (const std::string_view key : {"dropAmount", "generatePerTurn"}) CheckWhole(layer["properties"], key, where);
    for (const auto& [key, value] : layer["properties"].Members()) {
        if (TiledExportLevelFactory::IsDropConditionKey(key)) CheckDropCondition(key, value.Text(), where);
    }
    const std::vector<TiledValue> objects = layer["objects"].Elements();
    if (objects.empty()) Fail(where, "the drop group has no objects to drop");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string object = fmt::format("{}, object {}", where, i);
        CheckWhole(objects[i], "gid", object);
        CheckWhole(objects[i], "y", object);
        for (const std::string_view key : {"max", "min"}) CheckWhole(objects[i]["properties"], key, object);
        if (!CanDrop(objects[i]["gid"].Integer())) {
            Fail(object, fmt::format("its tile {} stands for nothing that can drop", Shown(objects[i]["gid"])));
        }
    }
    return layer["properties"]["useForDrop"].Text() == "yes";
}

void CheckMagnetPoints(TiledValue layer, const GridTiles& board) {
    const std::string where = Where("magnetColor");
    const auto isMagnet = [&](TiledExportLevelFactory::CellPlace cell) {
        return TileIds::MapValue(board.TileAt(cell)).mType == BlockType::Magent1x1;
    };
    for (const TiledValue point : layer["objects"].Elements()) {
        CheckWhole(point, "x", where);
        CheckWhole(point, "y", where);
        const int x = point["x"].Integer();
        const int y = point["y"].Integer();
        if (!isMagnet(TiledExportLevelFactory::MagnetPointCell(x, y, board.height))) {
            Fail(where,
                 fmt::format("the point at x = {}, y = {} lies on no magnet: put it on the bottom left corner of "
                             "a magnet's cell",
                             x, y));
        }
    }
}

// A start whose tiles all stand where the file puts them until the first tap: one without random tiles, which the
// drop groups draw, and without cells that the reader leaves empty (an empty cell, a fall arrow, a pumpkin), which they
// fill.
bool IsFixedStart(const GridTiles& board) {
    return std::ranges::none_of(board.tiles, [](int tile) {
        return tile == kEmptyCellTile || tile == kFallArrowTile || tile == kPumpkinTile ||
               BlockTypeExtension::IsGroup(TileIds::MapValue(tile).mType);
    });
}

// A toy on the floor is taken off the board before any tap, unless a jail holds it (the big doll takes no jail), and
// what stands above it falls.
bool HoldsToyOnTheFloor(const BlockSpaceGrid& grid) {
    return std::ranges::any_of(grid.WalkOnExistings(), [](const BlockSpace* cell) {
        const BlockType type = cell->mBlockDecor.mType;
        return BlockTypeExtension::IsToy(type) && cell->GetIsFloor() && (type == BlockType::Toy5 || !cell->HasJail());
    });
}

// A power-up can be tapped unless a jail holds it, and cubes only as a group of two or more that no jail or closed bag
// holds.
bool HoldsMove(const BlockSpaceGrid& grid) {
    const auto isPowerUp = [](const BlockSpace& cell) {
        return BlockTypeExtension::AsGeneratedSpecialItemType(cell.mBlockDecor.mType) != SpecialItemType::None &&
               !cell.HasJail();
    };
    const auto isMatchable = [](const BlockSpace& cell) {
        return cell.GetIsNormal() && BlockTypeExtension::IsSolidColorBlockType(cell.mBlockDecor.mType) &&
               !cell.HasJail() && cell.mBinaryBagCount != BagState::Closed;
    };
    return std::ranges::any_of(grid.WalkOnExistings(), [&](const BlockSpace* cell) {
        if (isPowerUp(*cell)) return true;
        return isMatchable(*cell) &&
               std::ranges::any_of(grid.AroundWithoutCorners(*cell), [&](const BlockSpace* other) {
                   return isMatchable(*other) && other->mBlockDecor.mType == cell->mBlockDecor.mType;
               });
    });
}

// Nothing is shuffled before the first move, so a start without one can never be played. The start is built by the
// game's own reader, covers and all.
void CheckStartHoldsMove(const Json& file, const GridTiles& board) {
    if (!IsFixedStart(board)) return;
    const std::shared_ptr<Level> level = TiledExportLevelFactory::LoadLevel(ToJsonText(file));
    if (!level) return;
    const BlockSpaceGrid& grid = level->CurrentBoard.CurrentBlockSpaceGrid;
    if (HoldsToyOnTheFloor(grid) || HoldsMove(grid)) return;
    Fail(Where("grid"),
         "the start holds no move: no power-up outside a jail, and no two touching cubes of one colour outside jails "
         "and closed bags; nothing is shuffled before the first move, so the player could tap nothing. Change a "
         "tile, or let random tiles of a drop group (90 to 99) fill some cells");
}

TiledValue FirstLayer(const std::vector<TiledValue>& layers, std::string_view name) {
    const auto found = std::ranges::find(layers, name, [](TiledValue layer) { return layer["name"].Text(); });
    return found == layers.end() ? TiledValue() : *found;
}

}  // namespace

void CheckGoalsAreOpen(const Json& file) {
    for (const auto& [goal, target] : GoalTargets(TiledValue(&file)["properties"])) {
        if (target.count > 0) continue;
        Fail("the map", fmt::format("the goal \"{}\" is {}, which is met already: give it a whole count above 0",
                                    target.key, target.count));
    }
}

void CheckLevel(const Json& file) {
    const TiledValue level(&file);
    CheckMapProperties(level["properties"]);
    const std::vector<TiledValue> layers = level["layers"].Elements();
    const TiledValue grid = FirstLayer(layers, "grid");
    if (!grid) Fail("the map", "has no layer named \"grid\", which is the board");
    const GridTiles board = CheckGrid(grid);
    for (const std::string_view name : kCoverLayers) {
        if (const TiledValue layer = FirstLayer(layers, name)) CheckCovers(layer, name, board);
    }
    bool isFilled = false;
    for (const TiledValue layer : layers) {
        const std::string name = layer["name"].Text();
        if (name.starts_with("group")) isFilled = CheckDropGroup(layer, name) || isFilled;
    }
    const auto holdsBlock = [](int tile) { return tile != kHoleTile && tile != kEmptyCellTile; };
    if (!isFilled && std::ranges::none_of(board.tiles, holdsBlock)) {
        Fail(Where("grid"), "no cell holds a block, and no drop group fills them");
    }
    if (const TiledValue magnets = FirstLayer(layers, "magnetColor")) CheckMagnetPoints(magnets, board);
    CheckStartHoldsMove(file, board);
}

}  // namespace kw
