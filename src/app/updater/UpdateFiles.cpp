#include "app/updater/UpdateFiles.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Encoding.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/package/AssetBundle.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgFunctions.h"
#include "resources/loading/Welm3Updater.h"

namespace kw::UpdateFiles {
namespace {

namespace fs = std::filesystem;

bool OpensAsPackage(const std::string& file) {
    const std::optional<PackageInfo> package = PkgBundleMgr::OpenPkg(file);
    if (package) PkgFunctions::closePkg(package->handle);
    return package.has_value();
}

// The loader would ignore such a file, but the good one before it would be lost.
void RequireInstallable(const std::string& source, const fs::path& destination) {
    std::error_code missing;
    if (!fs::equivalent(destination.parent_path(), AssetBundleUri::m_dir_update(), missing)) return;
    const bool isBadPackage = destination.extension() == ".welm3" && !OpensAsPackage(source);
    const bool isBadBundle = destination.extension() == ".bytes" && !AssetBundle::LoadFromFile(source);
    if (isBadPackage || isBadBundle) throw std::runtime_error("the file is damaged or not signed");
}

}  // namespace

bool CheckPath(std::string_view path) {
    const bool isSafe = path.find('\0') == std::string_view::npos && std::ranges::count(Split(path, '/'), "..") == 0;
    if (!isSafe) FWDebugUtil::LogError("[GameUpdater]path not allowed, {0}", path);
    return isSafe;
}

std::optional<std::string> GetFileMD5(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    return Md5Hex(Files::ReadText(path));
}

bool MoveFile(const std::string& source, const std::string& destination) {
    try {
        RequireInstallable(source, destination);
        fs::rename(source, destination);
        return true;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("moveFile failed, {0} ({1} => {2})", error.what(), source, destination);
        return false;
    }
}

bool CopyFile(const std::string& source, const std::string& destination) {
    try {
        RequireInstallable(source, destination);
        Files::Replace(destination, Files::ReadText(source));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ApplyPatch(const std::string& patch, const std::string& package) {
    try {
        return Files::Exists(patch) && Welm3Updater(package).applyPatch(patch);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kw::UpdateFiles
