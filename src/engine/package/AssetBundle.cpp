#include "engine/package/AssetBundle.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/package/BackgroundRead.h"
#include "engine/package/FileBundle.h"

namespace kw {
namespace {

template <class Open>
std::shared_ptr<AssetBundle> TryToOpen(const std::string& path, Open open) {
    try {
        return open();
    } catch (const std::exception& error) {
        Log::Warning("Cannot open the bundle in {}: {}", path, error.what());
        return nullptr;
    }
}

class OpenRequest final : public AssetBundleCreateRequest {
public:
    OpenRequest(const std::string& path, std::int64_t offset) : mPath(path) {
        mRead.emplace([path, offset] { return std::make_shared<FileBundle>(path, offset); });
    }

    bool IsDone() override {
        if (mRead && mRead->IsDue()) GetBundle();
        return !mRead;
    }

    std::shared_ptr<AssetBundle> GetBundle() override {
        if (mRead) mBundle = TryToOpen(mPath, [this] { return mRead->Take(); });
        mRead.reset();
        return mBundle;
    }

private:
    std::string mPath;
    std::optional<BackgroundRead<std::shared_ptr<FileBundle>>> mRead;
    std::shared_ptr<AssetBundle> mBundle;
};

}  // namespace

std::shared_ptr<Asset> AssetLoadRequest::GetAsset() {
    const auto& assets = GetAllAssets();
    return assets.empty() ? nullptr : assets.front();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::int64_t offset) {
    return TryToOpen(path, [&] { return std::make_shared<FileBundle>(path, offset); });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, std::int64_t offset) {
    return std::make_shared<OpenRequest>(path, offset);
}

}  // namespace kw
