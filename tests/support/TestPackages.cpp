/*
 * Encodes test assets and entries, wraps them in a container with the packer's writers and then
 * signs the finished bytes as asked. One generated key is the trusted one for packages, bundles
 * and the archives of WriteArchive, so these match each other. SignedForGame signs with the
 * development key beside the built archive instead.
 */
#include "support/TestPackages.h"

#include <utility>

#include "engine/core/Files.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"
#include "pack/ArchiveWriter.h"
#include "pack/PictureEncoding.h"

namespace kw::test {
namespace {

const SigningKey& TrustedKey() {
    // Generated on the first call and kept for the process, so bytes and archives made at
    // different times share one key.
    static const SigningKey key = SigningKey::Generate();
    return key;
}

std::string Signed(std::string bytes, Signer signer) {
    if (signer == Signer::Trusted) TrustedKey().Sign(bytes);
    // A stranger's key is new on each call and kept nowhere; for Nobody the bytes return unsigned.
    if (signer == Signer::Stranger) SigningKey::Generate().Sign(bytes);
    return bytes;
}

std::vector<PackedEntry> Packed(const std::vector<TestAsset>& assets) {
    std::vector<PackedEntry> entries;
    for (const TestAsset& asset : assets) {
        entries.push_back(
            PackedEntry::Compact(asset.fullName, BundleMember{asset.type, asset.fields, asset.payload}.Encode()));
    }
    return entries;
}

}  // namespace

TestAsset TextMember(std::string fullName, std::string text) {
    return {.fullName = std::move(fullName), .type = "TextAsset", .payload = std::move(text)};
}

TestAsset TemplateMember(std::string fullName, std::string json) {
    return {.fullName = std::move(fullName), .type = "Template", .fields = std::move(json)};
}

std::string RawTextureBytes(int width, int height) {
    constexpr Raster::Texel kWhite{255, 255, 255, 255};
    // The cast comes first so that the product is computed as size_t, not int.
    return RawTextureFile({width, height, std::vector(static_cast<std::size_t>(width) * height, kWhite)});
}

std::string BundleBytes(const std::vector<TestAsset>& assets, Signer signer) {
    return Signed(WriteContainer(kBundleMagic, Packed(assets)), signer);
}

std::string PackageBytes(const std::vector<TestEntry>& entries, Signer signer) {
    std::vector<PackedEntry> packed;
    for (const TestEntry& entry : entries) packed.push_back(PackageEntry(entry.name, entry.bytes, entry.flags));
    return Signed(WriteContainer(kPackageMagic, packed), signer);
}

std::string PatchBytes(const std::string& oldPackage, const std::string& newPackage) {
    return WritePatch(oldPackage, newPackage);
}

void WriteArchive(const std::filesystem::path& file, const std::map<std::string, std::string>& members,
                  std::vector<TestAsset> builtins) {
    WriteAppArchive(file, members, Packed(builtins), TrustedKey());
}

std::filesystem::path GameArchivePath() {
    // The archive is looked for beside the running executable, so the working directory does not
    // matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "base.apk";
}

std::string SignedForGame(std::string bytes) {
    static const auto key =
        SigningKey::FromPem(Files::ReadText(GameArchivePath().replace_filename("development-key.pem")));
    key.Sign(bytes);
    return bytes;
}

}  // namespace kw::test
