#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

enum class SourceKind {
    Text,
    // A template or a data asset, in JSON.
    Object,
    Shader,
    // A sheet, or a folder of sheets, whose pictures share one texture.
    Atlas,
    // A sheet whose pictures are each a texture.
    Textures,
    Sounds,
};

// A file or folder under content/, and what is to become of it.
struct ContentSource {
    std::filesystem::path path;
    SourceKind kind;
    // The asset name; for `Textures` and `Sounds`, the prefix of the names that the file itself gives.
    std::string name;
    // The member of the app archive that it goes into.
    std::string_view output;
    // Only there to be extended.
    bool isFragment = false;
};

// What keeps content from being packed, and where.
struct ContentError {
    std::filesystem::path file;
    std::string message;
    // From 1, where the fault is on one line; else 0.
    int line = 0;

    bool operator==(const ContentError&) const = default;
};

inline constexpr std::string_view kArtFolder = "art";
inline constexpr std::string_view kLevelPackage = "levels.welm3";
// Beside the levels, the map editor's tile set, which the game does not read.
inline constexpr std::string_view kTileSetExtension = ".tsx";
inline constexpr std::string_view kSoundFolder = "sounds";

// The sources under `root`, in the order of their paths. A file that has no place in the layout is an error.
std::vector<ContentSource> ListContent(const std::filesystem::path& root, std::vector<ContentError>& errors);

}  // namespace kw
