#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/Picture.h"

namespace kw {

// Rasterises sheets: SVG files in which every <symbol> is one picture, or one for each of its tints (docs/content.md).
// Faults in the art are thrown as std::runtime_error, naming the file. May be used from several threads at once.
class Painter {
public:
    explicit Painter(const std::filesystem::path& artFolder);

    // The palette and the shared drawings: every picture depends on these files as well as on its sheet.
    static std::vector<std::filesystem::path> CommonFiles(const std::filesystem::path& artFolder);

    // `source` is a sheet, or a folder whose sheets are painted in the order of their names.
    std::vector<Picture> Paint(const std::filesystem::path& source) const;

private:
    std::vector<Picture> PaintSheet(const std::string& sheet) const;

    std::map<std::string, std::string, std::less<>> mPalette;
    std::string mSharedDrawings;
};

}  // namespace kw
