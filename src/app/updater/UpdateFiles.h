#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the update script can do to files. An operation that fails leaves its destination as it was, and a package or
// bundle whose signature does not verify never replaces one in "update/".
namespace kw::UpdateFiles {

// File names come from a server's list, so a path must not climb out of its directory. Logs what it refuses.
bool CheckPath(std::string_view path);

// Why `source` may not replace `destination`, or nothing when it may: a package or bundle must be whole and signed
// with the app archive's key to go into "update/". Logs nothing.
std::optional<std::string> InstallFault(const std::string& source, const std::string& destination);

// Nothing for a missing file.
std::optional<std::string> GetFileMD5(const std::string& path);

bool MoveFile(const std::string& source, const std::string& destination);
bool CopyFile(const std::string& source, const std::string& destination);
bool ApplyPatch(const std::string& patch, const std::string& package);

}  // namespace kw::UpdateFiles
