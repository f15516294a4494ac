/*
 * The path getters hand out references into one cached set of strings, built from the engine's
 * options when the first of them is called. The content version lives in the preferences instead
 * and is derived from the app version only when none is stored. The directory helpers work on
 * whatever path they are given and do not use the cached set.
 */
#include "resources/AssetBundleUri.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "app/platform/Platform.h"
#include "engine/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAppVersion = "1.0.0.0";

bool IsDirectory(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no directory instead of
    // throwing.
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// The order of the members matters, since each is initialised from those above it: a data
// directory "/data/kw" gives the root "/data/kw/" and then "/data/kw/res/".
struct Paths {
    std::string archive = Engine::Options().archive.string();
    std::string persistent = Engine::Options().dataDir.string();
    std::string root = persistent.ends_with('/') ? persistent : persistent + '/';
    std::string update = root + "update/";
    std::string vers = root + "vers/";
    std::string res = root + "res/";
    std::string cache = root + "CACHE/";
    std::string cfg = root + "cfg/";
    bool resExists = IsDirectory(res);
};

const Paths& ThePaths() {
    static std::optional<Paths> paths;
    if (!paths) {
        paths = Paths{};
        // The references handed out end with this reset. A later call would build the paths again
        // from the options and subscribe once more.
        Engine::ShuttingDown().Subscribe([] { paths.reset(); });
    }
    return *paths;
}

}  // namespace

const std::string& AssetBundleUri::dataPath() {
    return ThePaths().archive;
}

const std::string& AssetBundleUri::persistentDataPath() {
    return ThePaths().persistent;
}

const std::string& AssetBundleUri::m_dir_root() {
    return ThePaths().root;
}

const std::string& AssetBundleUri::m_dir_update() {
    return ThePaths().update;
}

const std::string& AssetBundleUri::m_dir_vers() {
    return ThePaths().vers;
}

const std::string& AssetBundleUri::m_dir_res() {
    return ThePaths().res;
}

const std::string& AssetBundleUri::m_dir_cache() {
    return ThePaths().cache;
}

const std::string& AssetBundleUri::m_dir_cfg() {
    return ThePaths().cfg;
}

bool AssetBundleUri::mIsExistsRes() {
    return ThePaths().resExists;
}

std::string AssetBundleUri::appVersion() {
    return std::string(kAppVersion);
}

std::string AssetBundleUri::currentVersion() {
    std::string version = Preferences::Get(kClientVersionKey);
    // An empty string counts as no version. Once one is stored, it is returned as it is, whatever
    // the app version becomes.
    if (version.empty()) {
        version = FirstClientVersion(appVersion());
        Preferences::Set(kClientVersionKey, version);
        FWDebugUtil::Log("初始化版本号, {0}", version);
    }
    return version;
}

std::string AssetBundleUri::FirstClientVersion(std::string_view appVersion) {
    const std::vector<std::string_view> parts = Split(appVersion, '.');
    const std::optional<int> third = parts.size() == 4 ? ParseNumber<int>(parts[2]) : std::nullopt;
    if (!third) return std::string(appVersion);
    // The sum is made in 64 bits, so that a third part of 2147483647 becomes 2147483648 and does
    // not overflow.
    return fmt::format("{}.{}.{}.{}", parts[0], parts[1], std::int64_t{*third} + 1, parts[3]);
}

bool AssetBundleUri::VerifyDir(const std::string& dir) {
    // The path is empty when VerifyFileDir gets a bare file name such as "a.txt", and then there
    // is nothing to create.
    if (!dir.empty()) fs::create_directories(dir);
    return true;
}

bool AssetBundleUri::VerifyFileDir(const std::string& file) {
    return VerifyDir(fs::path(file).parent_path().string());
}

void AssetBundleUri::SaveImg2Gallery(const std::string& file) {
    Platform::GetActivity().Call("save_into_gallery", {file});
}

}  // namespace kw
