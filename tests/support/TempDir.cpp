/*
 * Makes a uniquely named directory under the system's temporary path and removes it on
 * destruction.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kw {

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "kitewave-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    mPath = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored rather than thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

}  // namespace kw
