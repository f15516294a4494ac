#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

// Whole files. Failures throw std::system_error, whose message names the path.
namespace kw::Files {

using Path = std::filesystem::path;

// False for a directory, and when it cannot be told.
bool Exists(const Path& path);

Bytes Read(const Path& path);
std::string ReadText(const Path& path);

// Writes a temporary file, flushes it and renames it, so that `path` holds the old bytes or the new, whatever happens.
// The temporary file lies beside `path` unless another directory of the same file system is given.
void Replace(const Path& path, ByteView content, const Path& temporaryDirectory = {});
void Replace(const Path& path, std::string_view content);

// Renames a file that cannot be read to "FILE.damaged", or when that is taken to the name after the newest of
// "FILE.damaged2", "FILE.damaged3", ..., so that nothing overwrites what could still be mended by hand. Only the
// newest three copies kept aside of a file stay. Returns the new path.
Path KeepAside(const Path& path);

// As `KeepAside`, but leaves the file where it is and keeps a copy of its bytes: for a file that is read all the same
// and mended in place.
Path KeepCopyAside(const Path& path);

// Whether the name is one that `KeepAside` gives.
bool IsKeptAside(const Path& path);

// Cleanups delete only within the data folder once every link is resolved, so that a folder that the player has put
// elsewhere through a link (on a second disk, say) loses nothing to them. The engine names the folder for its run;
// without one, nothing limits them.
void SetDataFolder(const Path& folder);

// Whether a cleanup may delete in `folder`: it is the data folder, or lies in it, once links are resolved. One that
// lies elsewhere is named in the log.
bool IsCleanable(const Path& folder);

// Deletes what `path` names, a folder with all that it holds, when it lies in a folder that `IsCleanable` takes. A link
// goes as a link, never what it points to. False when nothing was deleted: nothing was there, or it lies elsewhere.
// Failures throw std::filesystem::filesystem_error, or go into `error`.
bool Remove(const Path& path);
bool Remove(const Path& path, std::error_code& error);

// Called before each system call of Replace; a test throws from it to interrupt a save at that point.
void SetReplaceProbe(std::function<void()> probe);

}  // namespace kw::Files
