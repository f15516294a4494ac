#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Small packages, bundles, patches and app archives for tests, made by the packer's own writers. Bytes are strings.
namespace kw::test {

struct TestAsset {
    std::string fullName;  // such as "Assets/Data/ui/Panel.prefab"
    std::string type;
    std::string fields = "{}";
    std::string payload = {};
};

struct TestEntry {
    std::string name;
    std::string bytes;
    // The load type in the high nibble; in the low one 0 for raw bytes, 1 for a bundle, 2 for a raw texture file.
    std::uint8_t flags = 0;
};

// `Trusted` is the key whose public half `WriteArchive` puts into the archive.
enum class Signer { Trusted, Stranger, Nobody };

TestAsset TextMember(std::string fullName, std::string text);
// `json` is a template as in content/templates, without "extends".
TestAsset TemplateMember(std::string fullName, std::string json);

// An opaque white RGBA raw texture file.
std::string RawTextureBytes(int width, int height);
std::string BundleBytes(const std::vector<TestAsset>& assets, Signer signer = Signer::Trusted);
std::string PackageBytes(const std::vector<TestEntry>& entries, Signer signer = Signer::Trusted);
std::string PatchBytes(const std::string& oldPackage, const std::string& newPackage);

// Writes an app archive with `members` (by name, such as "main.welm3" or "extra.bytes") under "assets/" and with
// `builtins` (their full names are their asset names) as built-in resources. Unless `builtins` has them, "welm3_idx"
// and "ab_idx" list the packages and bundles among the members, and are left out when they would be empty.
void WriteArchive(const std::filesystem::path& file, const std::map<std::string, std::string>& members,
                  std::vector<TestAsset> builtins = {});

// The base.apk that the build packed from content/.
std::filesystem::path GameArchivePath();

// The package or bundle with a signature that this archive accepts, whatever else is wrong with it.
std::string SignedForGame(std::string bytes);

}  // namespace kw::test
