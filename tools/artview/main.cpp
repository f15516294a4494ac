// Shows art as the packer will see it: writes the pictures of a sheet or an atlas folder to one PNG and lists them.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <SDL_image.h>
#include <fmt/format.h>

#include "art/PackedAtlas.h"
#include "art/Painter.h"

namespace {

namespace fs = std::filesystem;

fs::path ArtFolderOf(const fs::path& source) {
    for (fs::path folder = fs::absolute(source); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(kw::Painter::CommonFiles(folder).front())) return folder;
    }
    throw std::runtime_error(fmt::format("{} lies in no art folder", source.string()));
}

void SavePng(kw::Raster& raster, const char* path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(raster.texels.data(), raster.width, raster.height, 32,
                                                              raster.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    if (!saved) throw std::runtime_error(SDL_GetError());
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: artview SHEET.svg|ATLAS_FOLDER OUT.png");
    kw::PackedAtlas atlas = kw::PackAtlas(kw::Painter(ArtFolderOf(argv[1])).Paint(argv[1]));
    SavePng(atlas.raster, argv[2]);
    for (const auto& [picture, x, y] : atlas.entries) {
        fmt::print("{:36} {:g}x{:g} pixels, pivot {:.3g},{:.3g}, at texel {},{}\n", picture.name,
                   picture.raster.width / picture.density, picture.raster.height / picture.density, picture.pivot.x,
                   picture.pivot.y, x, y);
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
