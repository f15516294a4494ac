#pragma once

#include <memory>
#include <string_view>

namespace kw {

class Level;

namespace TiledExportLevelFactory {

// Reads a level from a map editor's JSON export; docs/content.md describes the format. Throws for a text that is not
// JSON, has no grid, too large a grid or a broken drop condition. Null for a level with portals. Lesser mistakes are
// logged and skipped.
std::shared_ptr<Level> LoadLevel(std::string_view representation);

// Whether the reader takes the value of a drop group's property as a drop condition: it does for a key that begins
// with "condition", "conditionOperator" aside, and for any key that it does not know.
bool IsDropConditionKey(std::string_view key);

// A cell as column and row, the bottom row being 0.
struct CellPlace {
    int x;
    int y;
};

// The cell on which a point of the layer "magnetColor" lies, and to whose magnet it gives its colours: the one within
// half a tile of whose bottom left corner it is. Pixels count from the top left.
CellPlace MagnetPointCell(int x, int y, int rows);

}  // namespace TiledExportLevelFactory

}  // namespace kw
