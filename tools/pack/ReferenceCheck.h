#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "pack/ContainerWriter.h"
#include "pack/ContentLayout.h"

namespace kw {

struct PackedFile {
    const ContentSource* source;
    const PackedEntry* entry;
};

// The entries of the packages, by asset name.
using PackedNames = TextMapIgnoreCase<PackedFile>;

// Finds what the game would only meet at run time, where it shows nothing or the wrong thing: data tables whose
// ids do not ascend, cells that name no asset, scene lists that build nothing or name no template, and literal names
// in scripts that lead nowhere. Each fault names the line that it is on, where it has one. A name that `isFaulty` may
// be the name of a source whose faults are known already.
std::vector<ContentError> CheckReferences(const PackedNames& packages,
                                          const std::function<bool(std::string_view name)>& isFaulty);

}  // namespace kw
