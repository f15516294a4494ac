#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pack/ContainerWriter.h"
#include "pack/SigningKey.h"

namespace kw {

// Writes an app archive: `members` (packages and bundles, by file name), the built-in resources and the public half
// of `key`. The lists "welm3_idx" and "ab_idx" join the built-in resources unless they are there or would be empty.
// The same arguments give the same bytes. Throws std::runtime_error when the file cannot be written.
void WriteAppArchive(const std::filesystem::path& file, const std::map<std::string, std::string>& members,
                     std::vector<PackedEntry> builtins, const SigningKey& key);

}  // namespace kw
