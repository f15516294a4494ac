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

// Renames a file that cannot be read to the first free name of "FILE.damaged", "FILE.damaged2", ..., so that nothing
// overwrites what could still be mended by hand. Returns the new path.
Path KeepAside(const Path& path);

// Whether the name is one that `KeepAside` gives.
bool IsKeptAside(const Path& path);

// Called before each system call of Replace; a test throws from it to interrupt a save at that point.
void SetReplaceProbe(std::function<void()> probe);

}  // namespace kw::Files
