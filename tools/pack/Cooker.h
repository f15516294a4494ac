#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "pack/ContainerWriter.h"
#include "pack/ContentLayout.h"
#include "pack/CookCache.h"

namespace kw {

// Whether that member of the app archive is a package; the others are bundles.
bool IsPackage(std::string_view output);

// Turns sources into the entries of the package or bundle that they go into. May be used from several threads at once.
class Cooker {
public:
    // `sources` are those that templates may extend; they outlive the cooker.
    Cooker(std::filesystem::path contentRoot, const std::vector<ContentSource>& sources, CookCache& cache);

    // Throws what is wrong with the source.
    std::vector<PackedEntry> Cook(const ContentSource& source) const;

private:
    PackedEntry CookObject(const ContentSource& source) const;
    std::vector<PackedEntry> CookMedia(const ContentSource& source) const;
    Json TemplateSource(const std::string& name) const;

    std::filesystem::path mRoot;
    TextMapIgnoreCase<const ContentSource*> mObjects;
    CookCache& mCache;
};

}  // namespace kw
