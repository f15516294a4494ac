#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Asset.h"

namespace kw {

// Keeps loaded assets alive between their uses, until an unload pass finds that nothing else holds them.
class AssetStore {
public:
    static void Keep(std::shared_ptr<Asset> asset);

    // Lets go of an asset and expires it: Refs to it test false, and those who still share it see `IsExpired`.
    static void Destroy(Asset& asset);

    // Returns how many assets it freed, counting those that only the freed ones held.
    static std::size_t UnloadUnused();

    static std::size_t Count();
    static void Clear();
};

}  // namespace kw
