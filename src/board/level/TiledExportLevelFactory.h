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

}  // namespace TiledExportLevelFactory

}  // namespace kw
