#pragma once

#include <vector>

#include "art/Picture.h"

namespace kw {

// Pictures laid out on one raster whose sides are powers of two. Each has its edge repeated around it, so that
// stretched and tiled sprites show no seams.
struct PackedAtlas {
    struct Entry {
        Picture picture;
        // The picture's top left texel, counted from the top left of the atlas.
        int x = 0;
        int y = 0;
    };

    Raster raster;
    // In the order of their names.
    std::vector<Entry> entries;
};

// Throws std::runtime_error when a name occurs twice or the pictures do not fit 4096 by 4096 texels.
PackedAtlas PackAtlas(std::vector<Picture> pictures);

}  // namespace kw
