/*
 * Turns rasterised pictures into their stored forms. A bundle member carries JSON fields beside
 * its pixels as a PNG; a raw texture file is a short header followed by the plain texels.
 * RawTextureFile and TextureOfRawFile must agree on that header, and FitsRawTextureFile tells
 * which pictures lose nothing in the raw form.
 */
#include "pack/PictureEncoding.h"

#include <array>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/package/LittleEndian.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace kw {
namespace {

// Two 16-bit sizes and four single bytes, as RawTextureFile appends them: 2 + 2 + 4 = 8.
constexpr std::size_t kRawHeaderSize = 8;

// The view points into the raster, so it holds only as long as the raster's texels do.
std::string_view TexelBytes(const Raster& raster) {
    return {reinterpret_cast<const char*>(raster.texels.data()), raster.texels.size() * sizeof(Raster::Texel)};
}

std::string Png(const Raster& raster) {
    Image image({raster.width, raster.height});
    const std::string_view texels = TexelBytes(raster);
    // Copies as many bytes as the raster holds, so the image's pixels must have the same size and
    // layout as the raster's texels.
    std::memcpy(static_cast<void*>(image.Pixels().data()), texels.data(), texels.size());
    return std::string(AsText(image.EncodePng()));
}

// In the engine's order.
std::array<int, 4> Margins(const SliceBorder& border) {
    return {border.left, border.bottom, border.right, border.top};
}

}  // namespace

BundleMember AtlasMember(const PackedAtlas& atlas) {
    Json sprites = Json::array();
    for (const auto& [picture, x, y] : atlas.entries) {
        sprites.push_back({{"name", picture.name},
                           {"rect", {x, y, picture.raster.width, picture.raster.height}},
                           {"pivot", {picture.pivot.x, picture.pivot.y}},
                           {"border", Margins(picture.border)},
                           {"density", picture.density}});
    }
    const Json fields{{"size", {atlas.raster.width, atlas.raster.height}}, {"sprites", sprites}};
    return {"SpriteAtlas", ToJsonText(fields), Png(atlas.raster)};
}

BundleMember TextureMember(const Picture& picture) {
    const Json fields{{"size", {picture.raster.width, picture.raster.height}},
                      {"density", picture.density},
                      {"border", Margins(picture.border)},
                      {"filter", "Trilinear"},
                      {"mipmaps", true}};
    return {"Texture", ToJsonText(fields), Png(picture.raster)};
}

bool FitsRawTextureFile(const Picture& picture) {
    // Margins gives both borders as arrays, which compare element by element; a default border
    // stands for none.
    return picture.density == 1 && Margins(picture.border) == Margins({});
}

std::string RawTextureFile(const Raster& raster) {
    constexpr int kOneLevel = 1;
    std::string file;
    AppendLittleEndian<std::uint16_t>(file, raster.width);
    AppendLittleEndian<std::uint16_t>(file, raster.height);
    AppendLittleEndian<std::uint8_t>(file, static_cast<int>(TextureFormat::Rgba32));
    AppendLittleEndian<std::uint8_t>(file, kOneLevel);
    AppendLittleEndian<std::uint8_t>(file, static_cast<int>(FilterMode::Bilinear));
    AppendLittleEndian<std::uint8_t>(file, static_cast<int>(WrapMode::Clamp));
    file += TexelBytes(raster);
    return file;
}

std::shared_ptr<Asset> TextureOfRawFile(std::string_view file) {
    LittleEndianReader header(file);
    // The braces fix the order of the two reads, so the width comes first, as it was written.
    const glm::ivec2 size{header.Read<std::uint16_t>(), header.Read<std::uint16_t>()};
    // The four bytes after the size are skipped, since RawTextureFile writes the same values there
    // for every raster.
    return Texture::FromRawPixels(size, TextureFormat::Rgba32, AsBytes(file.substr(kRawHeaderSize)));
}

}  // namespace kw
