/*
 * Builds a Level from the JSON text of a map export. The text is parsed into one local JSON value,
 * and the layers are views into it, so they are good only while LoadLevel runs. Map properties and
 * drop groups are read first, then the cells are created and filled column by column, and covers
 * and magnet colours are laid over them. The groups have to come before the columns, because each
 * cell is initialised with the level's groups at hand. Linking the cells is the last step.
 */
#include "board/level/TiledExportLevelFactory.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/level/Level.h"
#include "board/level/LevelFactory.h"
#include "board/level/MapProperties.h"
#include "board/level/TileIds.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"

namespace kw::TiledExportLevelFactory {
namespace {

using Layers = std::vector<TiledValue>;

// The size of a tile in the map editor, in which the positions of objects are given.
constexpr double kTilePixels = 58;

// The first layer of that name wins. A missing one gives an empty value, in which each tile reads
// as id 0 and the list of objects is empty, so optional layers need no check by the caller.
TiledValue FindLayer(const Layers& layers, std::string_view name) {
    const auto found = std::ranges::find(layers, name, [](TiledValue layer) { return layer["name"].Text(); });
    return found == layers.end() ? TiledValue() : *found;
}

// Tile layers list their top row first.
int TileAt(TiledValue layer, const BlockSpace& cell) {
    // Y counts from the bottom, so the row is turned over: in a grid of 9 columns and 10 rows,
    // cell (2, 0) reads index 2 + 9 * 9 = 83 and cell (2, 9) reads index 2. The width is that of
    // the grid layer, whichever layer is read, so a cover layer must have the same size to line
    // up.
    const BlockSpaceGrid& grid = cell.CurrentGrid();
    return layer["data"].At(cell.X + grid.XLength() * (grid.YLength() - 1 - cell.Y)).Integer();
}

// The keys of a drop group that mean something else than a condition.
constexpr std::string_view kGroupKeys[] = {"useForDrop",      "dropAmount", "ratio", "conditionOperator",
                                           "generatePerTurn", "colors",     "order", "magentColor"};

void LogUnknownKey(std::string_view key) {
    FWDebugUtil::LogError("Don't know how to read config: {0}", Shorten(key));
}

void ReadGroupProperty(std::string_view key, TiledValue value, BlockGroup& group) {
    if (key == "useForDrop") {
        group.CanBeUsedForDrops = value.Text() == "yes";
    } else if (key == "dropAmount") {
        group.mDropAmount = value.Integer();
    } else if (key == "ratio") {
        group.mDropRatio = value.Weight();
    } else if (key == "conditionOperator") {
        group.ConditionAndIsUsed = value.Text() == "and";
    } else if (key == "generatePerTurn") {
        group.GeneratePerTurn = value.Integer();
    } else if (IsDropConditionKey(key)) {
        // An unknown key is logged, yet its value is still tried as a condition. The known keys
        // without a branch here, such as "colors" and "order", are no conditions either and pass
        // without a log entry.
        if (!key.starts_with("condition")) LogUnknownKey(key);
        if (const auto condition = GroupCondition::CreateGroupCondition(value.Text())) {
            group.mConditions.push_back(*condition);
        }
    }
}

BlockGroupObject CreateGroupObject(TiledValue source) {
    // Only the block type of the tile is kept; its degree and layer count play no part in a drop
    // group.
    BlockGroupObject object{.mType = TileIds::MapValue(source["gid"].Integer()).mType,
                            .YPositionInTileSet = source["y"].Integer()};
    for (const auto& [key, value] : source["properties"].Members()) {
        if (key == "ratio") {
            object.mWeight = value.Weight();
        } else if (key == "max") {
            object.Max = value.Integer();
        } else if (key == "min") {
            object.Min = value.Integer();
        } else {
            LogUnknownKey(key);
        }
    }
    return object;
}

BlockGroup CreateGroup(TiledValue layer) {
    BlockGroup group;
    group.mGroupName = layer["name"].Text();
    for (const auto& [key, value] : layer["properties"].Members()) ReadGroupProperty(key, value, group);
    for (const TiledValue object : layer["objects"].Elements()) {
        group.mGroupObjects.push_back(CreateGroupObject(object));
    }
    // Objects stay in file order except in this kind of group, where a smaller y comes first. The
    // sort is stable, so objects at the same height keep their file order.
    if (group.IsBlockGroup(BlockType::Group1)) {
        std::ranges::stable_sort(group.mGroupObjects, {}, &BlockGroupObject::YPositionInTileSet);
    }
    return group;
}

void ReadGroups(const Layers& layers, std::vector<BlockGroup>& groups) {
    for (const TiledValue layer : layers) {
        const std::string name = layer["name"].Text();
        if (!name.starts_with("group")) continue;
        // A later layer with the same name replaces the whole earlier group and takes over its
        // place in the list; the properties of the two are not merged.
        const auto namesake = std::ranges::find(groups, name, &BlockGroup::mGroupName);
        (namesake == groups.end() ? groups.emplace_back() : *namesake) = CreateGroup(layer);
    }
}

// The tiles above a column's highest fall arrow are built like any other, and are also the column's first drops.
void BuildColumn(TiledValue gridLayer, int x, Level& level) {
    const BlockSpaceGrid& grid = level.CurrentBoard.CurrentBlockSpaceGrid;
    std::deque<BlockType>& queue = level.CurrentBlockGroups.mDefinedItemsByColumn.at(x);
    bool isAboveArrow = false;
    // The walk goes upwards, which gives the queue its order, lowest item first. Each arrow
    // empties the queue again, so only what lies above the highest one remains: from the bottom,
    // A, arrow, B, arrow, C, Empty, D leaves C and D. A column without an arrow queues nothing.
    for (int y = 0; y < grid.YLength(); ++y) {
        BlockSpace& cell = *grid.GetBlockSpace(x, y);
        const BlockDescription tile = TileIds::MapValue(TileAt(gridLayer, cell));
        LevelFactory::InitBlockSpace(tile.mType, cell, &level.CurrentBlockGroups);
        cell.mBlockDecor.mDegree = tile.mDegree;
        cell.mBlockDecor.mLayerCount = tile.mLayerCount;

        if (tile.mType == BlockType::FallArrow) {
            isAboveArrow = true;
            queue.clear();
        } else if (isAboveArrow && tile.mType != BlockType::Ghost && tile.mType != BlockType::Empty) {
            queue.push_back(tile.mType);
        }
    }
}

void ReadCovers(const Layers& layers, const BlockSpaceGrid& grid) {
    // The names settle which layers are read and in what order, not which cover a cell gets. A
    // missing layer is walked as well, with id 0 for each cell.
    for (const std::string_view name : {"bubble", "jail", "duckColor", "bag"}) {
        const TiledValue layer = FindLayer(layers, name);
        for (BlockSpace* cell : grid.WalkOnAll()) TileIds::ApplyCover(TileAt(layer, *cell), *cell);
    }
}

void ReadMagnetColors(TiledValue layer, const BlockSpaceGrid& grid) {
    for (const TiledValue object : layer["objects"].Elements()) {
        const auto [x, y] = MagnetPointCell(object["x"].Integer(), object["y"].Integer(), grid.YLength());
        BlockSpace* cell = grid.GetBlockSpace(x, y);
        const TiledValue colors = object["properties"]["TriColor"];
        // A point outside the grid, one without "TriColor" and one on a cell that holds no magnet
        // are skipped silently. If two points fall on the same cell, the later one counts. The
        // cell's decor type is tested, so the columns must be built before this runs.
        if (cell && colors && cell->mBlockDecor.mType == BlockType::Magent1x1) cell->mMagentColorArray = colors.Text();
    }
}

}  // namespace

bool IsDropConditionKey(std::string_view key) {
    // "condition2" and a misspelt "ratoi" both count as conditions, while "ratio" does not. A new
    // group property therefore has to be added to kGroupKeys as well as to ReadGroupProperty, or
    // its value is taken for a condition.
    return std::ranges::find(kGroupKeys, key) == std::end(kGroupKeys);
}

CellPlace MagnetPointCell(int x, int y, int rows) {
    // Rounding down rather than towards zero keeps a point left of the map in column -1, where no
    // cell is found, instead of pulling it into column 0.
    const auto tileOf = [](double pixels) { return FloorToInt(pixels / kTilePixels); };
    // With 10 rows, the bottom left corner of cell (1, 0) is at pixel (58, 580): (58 + 29) / 58
    // gives column 1, and (580 - 29) / 58 gives row 9 from the top, which is row 0 from the
    // bottom.
    return {tileOf(x + kTilePixels / 2), rows - 1 - tileOf(y - kTilePixels / 2)};
}

std::shared_ptr<Level> LoadLevel(std::string_view representation) {
    const Json json = ParseJson(representation);
    const TiledValue file(&json);
    const Layers layers = file["layers"].Elements();

    auto level = std::make_shared<Level>();
    ReadMapProperties(file["properties"], *level);

    const TiledValue gridLayer = FindLayer(layers, "grid");
    if (!gridLayer) throw std::runtime_error("the level has no \"grid\" layer");
    ReadGroups(layers, level->CurrentBlockGroups.mGroupLayersValues);

    BlockSpaceGrid& grid = level->CurrentBoard.CurrentBlockSpaceGrid;
    grid.CreateCells(gridLayer["width"].Integer(), gridLayer["height"].Integer());
    // The level built so far is dropped here, before any column is filled.
    if (FindLayer(layers, "portal")) {
        FWDebugUtil::LogError("Can't build level");
        return nullptr;
    }
    for (int x = 0; x < grid.XLength(); ++x) BuildColumn(gridLayer, x, *level);
    ReadCovers(layers, grid);
    ReadMagnetColors(FindLayer(layers, "magnetColor"), grid);
    grid.LinkCells();
    return level;
}

}  // namespace kw::TiledExportLevelFactory
