#include "engine/package/BuiltinResources.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/package/AppArchive.h"
#include "engine/package/FileBundle.h"

namespace kw {
namespace {

class EmptyRequest final : public AssetLoadRequest {
public:
    bool IsDone() override { return true; }
    const std::vector<std::shared_ptr<Asset>>& GetAllAssets() override { return mNone; }

private:
    std::vector<std::shared_ptr<Asset>> mNone;
};

// Opened once for each archive that is mounted, and again in a new graphics context, since its shaders and textures
// lived in the old one; null when there is none or it is damaged.
std::shared_ptr<FileBundle> Bundle() {
    static std::shared_ptr<const AppArchive> source;
    static std::shared_ptr<FileBundle> bundle;
    static int context = 0;
    [[maybe_unused]] static const bool kStartsAgain = StartsAgainEachRun(source, bundle, context);

    if (auto archive = AppArchive::Mounted(); archive != source || context != Device::GraphicsContext()) {
        source = std::move(archive);
        context = Device::GraphicsContext();
        bundle = nullptr;
        if (source) {
            bundle = std::static_pointer_cast<FileBundle>(AssetBundle::LoadFromFile(
                fmt::format("{}{}{}", source->Path(), AppArchive::kMemberSeparator, AppArchive::kBuiltinMember)));
        }
    }
    return bundle;
}

}  // namespace

std::shared_ptr<Asset> BuiltinResources::Load(std::string_view name) {
    const auto bundle = Bundle();
    return bundle ? bundle->LoadFirst(bundle->SelectExactly(name)) : nullptr;
}

std::shared_ptr<AssetLoadRequest> BuiltinResources::LoadAsync(std::string_view name) {
    const auto bundle = Bundle();
    return bundle ? bundle->LoadAsync(bundle->SelectExactly(name)) : std::make_shared<EmptyRequest>();
}

}  // namespace kw
