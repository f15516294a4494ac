#pragma once

#include <filesystem>
#include <vector>

#include "pack/ContentLayout.h"
#include "pack/SigningKey.h"

namespace kw {

struct PackOptions {
    std::filesystem::path content;
    std::filesystem::path archive;
    // Where rasterised art and synthesised sound are kept between runs; nowhere when empty.
    std::filesystem::path cache = {};
    // The sources of the code that makes them, so that a change in it is not hidden by the cache.
    std::vector<std::filesystem::path> toolSources = {};
};

// Packs a content folder into an app archive. Returns every fault that it finds in the content; when there is any, the
// archive is left as it was. Throws when a file cannot be written.
std::vector<ContentError> PackContent(const PackOptions& options, const SigningKey& key);

}  // namespace kw
