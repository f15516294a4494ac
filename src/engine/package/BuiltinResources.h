#pragma once

#include <memory>
#include <string_view>

#include "engine/package/AssetBundle.h"

namespace kw {

// The assets that ship in the mounted `AppArchive` outside every package, by asset name in any letter case. They are
// there before any index is built and no update replaces them. Main thread only.
class BuiltinResources {
public:
    // Null, without a log, when there is no such resource or no archive.
    static std::shared_ptr<Asset> Load(std::string_view name);
    static std::shared_ptr<AssetLoadRequest> LoadAsync(std::string_view name);
};

}  // namespace kw
