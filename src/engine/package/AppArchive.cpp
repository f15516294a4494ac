#include "engine/package/AppArchive.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <minizip/unzip.h>

#include "engine/core/Log.h"
#include "engine/package/RandomAccessFile.h"

namespace kw {
namespace {

constexpr uLong kStoredMethod = 0;

std::mutex gMountMutex;
std::shared_ptr<const AppArchive> gMounted;

void Check(int status) {
    if (status != UNZ_OK) throw std::runtime_error("the directory of the app archive is damaged");
}

std::string CurrentName(unzFile zip, const unz_file_info64& info) {
    std::string name(info.size_filename, '\0');
    Check(unzGetCurrentFileInfo64(zip, nullptr, name.data(), name.size(), nullptr, 0, nullptr, 0));
    return name;
}

std::int64_t CurrentDataOffset(unzFile zip) {
    Check(unzOpenCurrentFile(zip));
    const auto offset = static_cast<std::int64_t>(unzGetCurrentFileZStreamPos64(zip));
    unzCloseCurrentFile(zip);
    return offset;
}

}  // namespace

AppArchive::AppArchive(std::string path) : mPath(std::move(path)) {
    const std::unique_ptr<void, decltype(&unzClose)> zip(unzOpen64(mPath.c_str()), unzClose);
    if (!zip) throw std::runtime_error(fmt::format("cannot read the app archive {}", mPath));

    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        Check(unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0));
        const std::string name = CurrentName(zip.get(), info);
        if (!name.starts_with(kAssetsFolder) || info.compression_method != kStoredMethod) continue;
        mMembers[name.substr(kAssetsFolder.size())] = {CurrentDataOffset(zip.get()),
                                                       static_cast<std::int64_t>(info.uncompressed_size),
                                                       static_cast<std::uint32_t>(info.crc)};
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) Check(status);
}

bool AppArchive::Mount(const std::string& path) {
    std::shared_ptr<const AppArchive> archive;
    try {
        archive = std::make_shared<const AppArchive>(path);
    } catch (const std::exception& error) {
        Log::Warning("No app archive is mounted: {}", error.what());
    }
    const std::lock_guard lock(gMountMutex);
    if (!archive || !gMounted || *archive != *gMounted) gMounted = archive;
    return archive != nullptr;
}

void AppArchive::Unmount() {
    const std::lock_guard lock(gMountMutex);
    gMounted = nullptr;
}

std::shared_ptr<const AppArchive> AppArchive::Mounted() {
    const std::lock_guard lock(gMountMutex);
    return gMounted;
}

ArchiveMember AppArchive::Locate(std::string_view name) const {
    const auto member = mMembers.find(name);
    if (member == mMembers.end()) throw std::runtime_error(fmt::format("the app archive does not hold '{}'", name));
    return member->second;
}

std::string AppArchive::Read(std::string_view name) const {
    const ArchiveMember member = Locate(name);
    return RandomAccessFile(mPath).Read(member.offset, member.size);
}

}  // namespace kw
