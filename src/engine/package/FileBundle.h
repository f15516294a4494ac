#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/package/AssetBundle.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"

namespace kw {

// The bundle behind `AssetBundle` and `BuiltinResources`: an open container and the assets made from it so far.
class FileBundle final : public AssetBundle {
public:
    // Members by their position in the bundle.
    using Selection = std::vector<std::size_t>;

    // Opens the file as `AssetBundle::LoadFromFile` describes, on any thread. Throws when it cannot.
    FileBundle(const std::string& path, std::int64_t offset);

    std::vector<std::string> GetAllAssetNames() const override;
    std::shared_ptr<Asset> LoadAsset(std::string_view name) override;
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view name) override;
    std::vector<std::shared_ptr<Asset>> LoadAllAssets() override;
    std::shared_ptr<AssetLoadRequest> LoadAllAssetsAsync() override;
    void Unload(bool destroyLoadedAssets) override;

    // The member with that full name or asset name, if any; file names do not count here.
    Selection SelectExactly(std::string_view name) const;
    std::shared_ptr<Asset> LoadFirst(const Selection& selection);
    std::shared_ptr<AssetLoadRequest> LoadAsync(Selection selection);

private:
    class LoadRequest;
    using ReadAhead = std::map<std::size_t, BundleMember>;

    Selection Select(std::string_view name) const;
    Selection SelectAll() const;
    std::shared_ptr<Asset> LiveAsset(std::size_t position) const;
    std::vector<std::shared_ptr<Asset>> Load(const Selection& selection, ReadAhead& readAhead);
    std::shared_ptr<Asset> LoadMember(std::size_t position, ReadAhead& readAhead);
    std::shared_ptr<Asset> MakeAsset(std::size_t position, ReadAhead& readAhead);
    std::shared_ptr<Asset> Resolve(std::string_view name, ReadAhead& readAhead);

    // Tells this bundle from others, however often it is opened.
    std::string mOrigin;
    // Null once unloaded; background reads share it.
    std::shared_ptr<const Container> mContainer;
    std::vector<std::weak_ptr<Asset>> mAssets;
};

}  // namespace kw
