#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "art/PackedAtlas.h"
#include "art/Picture.h"
#include "engine/package/BundleMember.h"

// The stored forms of rasterised art.
namespace kw {

class Asset;

BundleMember AtlasMember(const PackedAtlas& atlas);
BundleMember TextureMember(const Picture& picture);

// A raw texture file holds texels alone: there is no place in it for a density or a border.
bool FitsRawTextureFile(const Picture& picture);
std::string RawTextureFile(const Raster& raster);
// The reverse, for files that `RawTextureFile` wrote.
std::shared_ptr<Asset> TextureOfRawFile(std::string_view file);

}  // namespace kw
