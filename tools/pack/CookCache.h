#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pack/ContainerWriter.h"

namespace kw {

// Keeps the results of slow work (rasterising, synthesis, deflating) in a folder, under a hash of all that they were
// made from. May be used from several threads at once.
class CookCache {
public:
    using Cook = std::function<std::vector<PackedEntry>()>;

    // With an empty `folder` nothing is kept. A change in any of `toolSources` makes every result stale.
    CookCache(std::filesystem::path folder, const std::vector<std::filesystem::path>& toolSources);

    // What `cook` gives, unless it has given it before for this label and these files or folders.
    std::vector<PackedEntry> Get(std::string_view label, const std::vector<std::filesystem::path>& inputs,
                                 const Cook& cook);

    // Deletes the results that nobody has asked this object for.
    void Prune() const;

private:
    std::filesystem::path mFolder;
    std::string mToolHash;
    mutable std::mutex mMutex;
    std::set<std::filesystem::path> mUsed;
};

}  // namespace kw
