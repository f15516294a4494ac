#pragma once

#include <filesystem>

namespace kw {

// The picture of the map editor's tile set, content/levels/kitewave.tsx: the tile of id N shows, in the game's own art,
// what a level's tile id N builds or covers, so that a designer sees what is placed. Ids that stand for nothing stay
// blank. The layout is the tile set's, and must change with it.
namespace LevelTiles {

inline constexpr int kTilePixels = 58;
inline constexpr int kColumns = 16;
inline constexpr int kRows = 13;

// Writes the picture as a PNG file.
void Paint(const std::filesystem::path& contentRoot, const std::filesystem::path& picture);

}  // namespace LevelTiles

}  // namespace kw
