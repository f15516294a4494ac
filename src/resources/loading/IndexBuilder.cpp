/*
 * Opens the asset sources and enters their names in the index, bundles before packages and, within
 * each kind, the update directory before the app archive. Each opened source gets the next number
 * of its kind, which its entries store to find it again. When all names are in, a list sorted by
 * name is made for prefix searches. The notes on what opened and what failed gather in two texts
 * that are logged at the end.
 */
#include "resources/loading/IndexBuilder.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/package/AppArchive.h"
#include "engine/package/BuiltinResources.h"
#include "engine/package/BundleMember.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgFunctions.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFileCount = 35000;
// An entry keeps the number of its bundle or package in one byte.
constexpr size_t kMaxSources = 256;

bool CheckIgnoreBundle(std::string_view name) {
    return EqualsIgnoreCase(name, PkgBundleMgr::mUpdateGameBundleName) ||
           EqualsIgnoreCase(name, PkgBundleMgr::mUpdateGCloudBundleName);
}

// None when the update directory could not be made.
std::vector<fs::path> UpdateFiles(std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(AssetBundleUri::m_dir_update())) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(AssetBundleUri::m_dir_update())) {
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) files.push_back(entry.path());
    }
    // The directory iterator gives no fixed order, and the order decides which bundle keeps an
    // asset name that several hold.
    std::ranges::sort(files);
    return files;
}

std::vector<std::string> LoadConfigLines(std::string_view file) {
    const auto list = std::dynamic_pointer_cast<TextAsset>(BuiltinResources::Load(file));
    if (!list) return {};
    // The lines are views into the list's text, so they are copied into strings before `list` is
    // released.
    const std::vector<std::string_view> lines = Split(list->Text(), '\n');
    return {lines.begin(), lines.end()};
}

}  // namespace

void IndexBuilder::Load() {
    AppArchive::Mount(AssetBundleUri::dataPath());
    LoadAssetBundles();
    LoadPackages();

    const AssetInfoMap& entries = mIndex.Entries();
    if (entries.size() >= kMaxFileCount) {
        FWDebugUtil::LogError("cMaxFileCount overflow : {0} < {1}", kMaxFileCount, entries.size());
    }
    // The list points into the map, so the entries must keep their addresses for as long as it is
    // in use.
    for (const auto& [name, entry] : entries) mIndex.mResAssetInfos.push_back(&entry);
    std::ranges::sort(mIndex.mResAssetInfos, [](const Welm3AssetInfo* left, const Welm3AssetInfo* right) {
        return CompareIgnoreCase(left->name, right->name) < 0;
    });

    // Joined here, as the texts can be longer than the log's formatter allows.
    if (!sbLog.empty()) FWDebugUtil::Log("init assets message : " + sbLog);
    if (!sbError.empty()) FWDebugUtil::LogError("init assets error : " + sbError);
}

// Update files are listed first, and a line of `ab_idx` is skipped if its name is already there.
// With `ui.bytes` in the update directory and both `ui.bytes` and `fx.bytes` in `ab_idx`, the list
// has the updated `ui.bytes` and the archive's `fx.bytes`.
void IndexBuilder::LoadAssetBundles() {
    std::vector<AssetBundleInfo> listed;
    for (const fs::path& file : UpdateFiles(".bytes")) listed.push_back({file.filename().string(), file.string()});

    const std::string streamingAssetsPath = AssetBundleUri::dataPath() + std::string(AppArchive::kMemberSeparator);
    for (const std::string& line : LoadConfigLines("ab_idx")) {
        const std::string name(Trim(line));
        const bool replaced = std::ranges::find(listed, name, &AssetBundleInfo::name) != listed.end();
        if (!replaced) listed.push_back({name, streamingAssetsPath + name});
    }

    for (AssetBundleInfo& info : listed) {
        if (CheckIgnoreBundle(info.name) || !HasRoom(mIndex.mAssetBundleInfos.size(), info.fileUri)) continue;
        info.bundle = AssetBundle::LoadFromFile(info.fileUri);
        if (info.bundle) {
            sbLog += "\nload ab : " + info.fileUri;
            AddBundle(std::move(info));
        } else {
            sbError += "\nfail ab : " + info.fileUri;
        }
    }
}

// The first bundle to hold a name keeps it. A new entry stores the number that the bundle is about
// to get and the asset's position in `mAssetNames`, so the bundle has to be appended after the
// loop, not before.
void IndexBuilder::AddBundle(AssetBundleInfo info) {
    info.mAssetNames = info.bundle->GetAllAssetNames();
    for (size_t position = 0; position < info.mAssetNames.size(); ++position) {
        const std::string_view name = BundleMember::AssetName(info.mAssetNames[position]);
        if (mIndex.Find(name)) continue;
        Welm3AssetInfo& entry = mIndex.FindOrAdd(name);
        entry.mSourceType = SourceType::AssetBundle;
        entry.mSourceData = static_cast<std::uint8_t>(mIndex.mAssetBundleInfos.size());
        entry.mFileData = static_cast<std::int32_t>(position);
    }
    mIndex.mAssetBundleInfos.push_back(std::move(info));
}

void IndexBuilder::LoadPackages() {
    PkgFunctions::initPkgSystem(AssetBundleUri::dataPath().c_str());

    for (const std::string file : UpdateFiles(".welm3")) {
        if (!HasRoom(mIndex.mPackageInfos.size(), file)) continue;
        if (const std::optional<PackageInfo> package = PkgBundleMgr::OpenPkg(file)) {
            sbLog += "\nload welm3 : " + file;
            AddPackage(*package);
        } else {
            sbError += "fail welm3 : " + file;
        }
    }

    // Unlike a bundle, a package listed here is opened even if the update directory has one of the
    // same name.
    for (const std::string& line : LoadConfigLines("welm3_idx")) {
        if (!HasRoom(mIndex.mPackageInfos.size(), line)) continue;
        if (const std::optional<PackageInfo> package = PkgBundleMgr::OpenPkgInAssets(line)) {
            sbLog += "\nload inner welm3 : " + line + "@" + package->fileUri;
            AddPackage(*package);
        } else {
            sbError += "\nfail inner welm3 : " + line;
        }
    }
}

void IndexBuilder::AddPackage(const PackageInfo& package) {
    // The current size is the number that the package gets from the `push_back` below, so the two
    // lines must keep this order.
    PkgBundleMgr::LoadPkg(mIndex.Entries(), package, static_cast<int>(mIndex.mPackageInfos.size()));
    mIndex.mPackageInfos.push_back(package);
}

// Numbers 0 to 255 fit in the entry's byte; a 257th source would get 256, which wraps to 0 and
// would lead to the first one. Sources that fail to open use up no number.
bool IndexBuilder::HasRoom(size_t sourceCount, const std::string& source) {
    if (sourceCount >= kMaxSources) sbError += "\ntoo many, left out : " + source;
    return sourceCount < kMaxSources;
}

}  // namespace kw
