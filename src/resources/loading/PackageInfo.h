#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/package/PackageLibrary.h"
#include "resources/RawData.h"

namespace kw {

// An open package. It stays open until its handle is given to `PkgFunctions::closePkg`.
struct PackageInfo {
    PkgHandle handle = 0;
    std::string fileUri;      // the package file, or the app archive that holds it
    std::int32_t offset = 0;  // of the package's data in that file

    // Safe on any thread.
    RawData Read(std::int32_t fileIndex) const;

    // Where in `fileUri` a file lies as it is, if it does.
    std::optional<std::int64_t> Locate(std::int32_t fileIndex) const;
};

}  // namespace kw
