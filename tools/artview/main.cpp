// Shows art as the packer will see it: writes the pictures of a sheet or an atlas folder to one PNG and lists them.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "art/PackedAtlas.h"
#include "art/Painter.h"
#include "engine/core/Files.h"
#include "pack/PictureEncoding.h"

namespace {

namespace fs = std::filesystem;

// Climbs from the source towards the root and takes the nearest folder that holds the first of the
// Painter's common files. The path is made absolute first, so that a relative one can climb past
// the working folder. The root itself is not tried, as it has no relative path.
fs::path ArtFolderOf(const fs::path& source) {
    for (fs::path folder = fs::absolute(source); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(kw::Painter::CommonFiles(folder).front())) return folder;
    }
    throw std::runtime_error(fmt::format("{} lies in no art folder", source.string()));
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: artview SHEET.svg|ATLAS_FOLDER OUT.png");
    const kw::PackedAtlas atlas = kw::PackAtlas(kw::Painter(ArtFolderOf(argv[1])).Paint(argv[1]));
    // AtlasMember also encodes the atlases that Cooker packs, so the output holds the same
    // payload.
    kw::Files::Replace(fs::absolute(argv[2]), kw::AtlasMember(atlas).payload);
    for (const auto& [picture, x, y] : atlas.entries) {
        // A size in pixels is texels divided by density: 96 texels at density 2 print as 48.
        fmt::print("{:36} {:g}x{:g} pixels, pivot {:.3g},{:.3g}, {}x{} texels at {},{}\n", picture.name,
                   picture.raster.width / picture.density, picture.raster.height / picture.density, picture.pivot.x,
                   picture.pivot.y, picture.raster.width, picture.raster.height, x, y);
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
