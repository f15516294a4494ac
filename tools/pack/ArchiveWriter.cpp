/*
 * Puts the public half of the signing key, the container of built-in resources and the given
 * members into one zip, each stored as it is under the assets folder. The name lists join the
 * built-in entries before these are written as a container, since nothing can join them
 * afterwards. A failed zip call ends the writing with an exception, and Finish has to come last.
 */
#include "pack/ArchiveWriter.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <minizip/zip.h>

#include "engine/package/AppArchive.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"

namespace kw {
namespace {

class ZipWriter {
public:
    explicit ZipWriter(const std::filesystem::path& file)
        : mFile(file.string()), mZip(zipOpen(mFile.c_str(), APPEND_STATUS_CREATE), Close) {
        Check(mZip ? ZIP_OK : ZIP_ERRNO);
    }

    void AddAsset(std::string_view name, std::string_view bytes) {
        constexpr int kStored = 0;
        // The earliest date that a zip can hold stands in for the time of packing, which would change the bytes.
        zip_fileinfo info{};
        // Months count from 0 here and days from 1, so the month may stay zero but the day may
        // not.
        info.tmz_date.tm_year = 1980;
        info.tmz_date.tm_mday = 1;
        const std::string path = fmt::format("{}{}", AppArchive::kAssetsFolder, name);
        Check(zipOpenNewFileInZip(mZip.get(), path.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, kStored, 0));
        Check(zipWriteInFileInZip(mZip.get(), bytes.data(), static_cast<unsigned>(bytes.size())));
        Check(zipCloseFileInZip(mZip.get()));
    }

    // Closing writes the central directory of the zip, so its status matters. Releasing the handle
    // first keeps the destructor from closing it again; when an exception skips this call, the
    // destructor closes the zip and drops the status.
    void Finish() { Check(Close(mZip.release())); }

private:
    static int Close(zipFile zip) { return zipClose(zip, nullptr); }

    void Check(int status) const {
        if (status != ZIP_OK) throw std::runtime_error(fmt::format("cannot write {}", mFile));
    }

    // Declared before mZip, whose initialiser reads it.
    std::string mFile;
    std::unique_ptr<void, decltype(&Close)> mZip;
};

// The game reads every line as a name, so the list ends without a line feed.
void AddList(std::vector<PackedEntry>& builtins, const std::string& listName, std::string_view extension,
             const std::map<std::string, std::string>& members) {
    std::vector<std::string_view> names;
    // The map is sorted, and so is the list: members "b.welm3", "a.bytes" and "a.welm3" give
    // "a.welm3", then "b.welm3" for the extension ".welm3".
    for (const auto& [name, bytes] : members) {
        if (name.ends_with(extension)) names.push_back(name);
    }
    if (names.empty() || std::ranges::count(builtins, listName, &PackedEntry::name) > 0) return;
    const BundleMember list{.type = "TextAsset", .payload = fmt::to_string(fmt::join(names, "\n"))};
    builtins.push_back(PackedEntry::Compact(listName, list.Encode()));
}

}  // namespace

void WriteAppArchive(const std::filesystem::path& file, const std::map<std::string, std::string>& members,
                     std::vector<PackedEntry> builtins, const SigningKey& key) {
    AddList(builtins, "welm3_idx", ".welm3", members);
    AddList(builtins, "ab_idx", ".bytes", members);

    ZipWriter zip(file);
    zip.AddAsset(AppArchive::kPublicKeyMember, key.PublicPem());
    zip.AddAsset(AppArchive::kBuiltinMember, WriteContainer(kBundleMagic, builtins));
    for (const auto& [name, bytes] : members) zip.AddAsset(name, bytes);
    zip.Finish();
}

}  // namespace kw
