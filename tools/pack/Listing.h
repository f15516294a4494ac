#pragma once

#include <filesystem>
#include <string>

namespace kw {

// A table of what an app archive, a package or a bundle holds, a line for each entry. Throws when the file is none of
// these or is damaged.
std::string ListFile(const std::filesystem::path& file);

}  // namespace kw
