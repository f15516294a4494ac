#pragma once

#include <string>

#include "resources/loading/AssetIndex.h"

namespace kw {

// Fills an empty index from the bundles and packages of the update directory and the app archive, and logs one note of
// what it opened and one error of what it could not. Within the update directory, files go by their names' order.
class IndexBuilder {
public:
    explicit IndexBuilder(AssetIndex& index) : mIndex(index) {}

    void Load();

private:
    void LoadAssetBundles();
    void AddBundle(AssetBundleInfo info);
    void LoadPackages();
    void AddPackage(const PackageInfo& package);
    bool HasRoom(size_t sourceCount, const std::string& source);

    AssetIndex& mIndex;
    std::string sbLog;
    std::string sbError;
};

}  // namespace kw
