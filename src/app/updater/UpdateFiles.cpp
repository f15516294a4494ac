/*
 * Moves, copies and patches files for the update script, and turns a failure into false rather
 * than an exception. MoveFile and CopyFile run InstallFault before they touch the destination, so
 * a refused file leaves the old one in place. CheckPath is not called here: the bindings in
 * UpdateAuxFunc run it on the script's paths before they pass them on.
 */
#include "app/updater/UpdateFiles.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Encoding.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/package/Container.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/loading/Welm3Updater.h"

namespace kw::UpdateFiles {
namespace {

namespace fs = std::filesystem;

// The loader would ignore such a file, but the good one before it would be lost.
void RequireInstallable(const std::string& source, const std::string& destination) {
    if (const std::optional<std::string> fault = InstallFault(source, destination)) throw std::runtime_error(*fault);
}

}  // namespace

std::optional<std::string> InstallFault(const std::string& source, const std::string& destination) {
    const fs::path target = destination;
    std::error_code missing;
    // Directories are compared by identity, so another spelling of the same one still matches.
    // With the error code, a parent that does not exist gives false instead of throwing.
    if (!fs::equivalent(target.parent_path(), AssetBundleUri::m_dir_update(), missing)) return std::nullopt;
    // The extension chooses the check: "a.welm3" must open as a package and "a.bytes" as a bundle,
    // while "a.txt" has no magic and passes.
    const std::string_view magic = target.extension() == ".welm3"   ? kPackageMagic
                                   : target.extension() == ".bytes" ? kBundleMagic
                                                                    : "";
    if (magic.empty()) return std::nullopt;
    try {
        const Container checked(magic, source, 0, Container::Trust::RequireSignature);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

bool CheckPath(std::string_view path) {
    // Whole components are compared, so "a/../b" is refused and "a..b/c" is not. A NUL is refused
    // because system calls end a path there.
    const bool isSafe = path.find('\0') == std::string_view::npos && std::ranges::count(Split(path, '/'), "..") == 0;
    if (!isSafe) FWDebugUtil::LogError("[GameUpdater]path not allowed, {0}", Shorten(path));
    return isSafe;
}

std::optional<std::string> GetFileMD5(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    return Md5Hex(Files::ReadText(path));
}

bool MoveFile(const std::string& source, const std::string& destination) {
    try {
        RequireInstallable(source, destination);
        // A move deletes its file where it was, so that must lie in the data folder. What it replaces is written
        // over, as any write goes through a link that the player made.
        if (!Files::IsCleanable(fs::path(source).parent_path())) {
            throw std::runtime_error("it would delete outside the data folder");
        }
        fs::rename(source, destination);
        return true;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("moveFile failed, {0} ({1} => {2})", error.what(), Shorten(source), Shorten(destination));
        return false;
    }
}

bool CopyFile(const std::string& source, const std::string& destination) {
    try {
        RequireInstallable(source, destination);
        // The source is read before Replace is called, so a read that throws leaves the
        // destination alone.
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
