#pragma once

#include <string>
#include <vector>

#include "pack/ContainerWriter.h"
#include "pack/ContentLayout.h"

namespace kw {

struct CookedSource {
    const ContentSource* source = nullptr;
    std::vector<PackedEntry> entries;
    // Why there are no entries, if the source was at fault.
    std::string error;
};

// Makes every template, data asset and shader live as the game would, and returns the faults of all sources: those
// met while cooking, names given twice, unknown components, fields, children, sprites and assets, and what
// CheckReferences finds. A source is not blamed for naming another that is at fault.
std::vector<ContentError> CheckContent(const std::vector<CookedSource>& cooked);

}  // namespace kw
