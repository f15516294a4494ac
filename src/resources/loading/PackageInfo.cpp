/*
 * Asks the package library for one package's files and turns its failure codes into an empty
 * `RawData` or no position.
 */
#include "resources/loading/PackageInfo.h"

#include "resources/loading/PkgFunctions.h"

namespace kw {

RawData PackageInfo::Read(std::int32_t fileIndex) const {
    void* buffer = nullptr;
    const std::int32_t size = PkgFunctions::getFileContent(handle, fileIndex, &buffer);
    return size < 0 ? RawData() : RawData::Adopt(buffer, size);
}

std::optional<std::int64_t> PackageInfo::Locate(std::int32_t fileIndex) const {
    const std::int64_t position = PkgFunctions::getRawFileInfo(handle, fileIndex);
    if (position <= 0) return std::nullopt;
    // A file at 1000 in a package whose data starts at 4096 lies at 5096 in `fileUri`.
    return position + offset;
}

}  // namespace kw
