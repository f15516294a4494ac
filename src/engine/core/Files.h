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

// Called before each system call of Replace; a test throws from it to interrupt a save at that point.
void SetReplaceProbe(std::function<void()> probe);

}  // namespace kw::Files
