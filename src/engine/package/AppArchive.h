#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kw {

// Where a member's bytes lie in its archive.
struct ArchiveMember {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    std::uint32_t checksum = 0;

    bool operator==(const ArchiveMember&) const = default;
};

// The zip file that the game ships in. Its members under "assets/" are stored as they are, so that packages and
// bundles are read in place. Safe to use from any thread.
class AppArchive {
public:
    static constexpr std::string_view kAssetsFolder = "assets/";
    // Joins an archive's path and a member's name into a path that bundles can be opened from.
    static constexpr std::string_view kMemberSeparator = "!assets/";
    static constexpr std::string_view kPublicKeyMember = "update-key.pem";
    static constexpr std::string_view kBuiltinMember = "builtin.resources";

    // Reads the list of members; throws std::runtime_error when the file is not a readable zip.
    explicit AppArchive(std::string path);

    // Makes that file the archive of this run: the source of built-in resources, inner packages and the public
    // key. On failure it logs a warning, returns false and leaves no archive mounted. Mounting the same archive again
    // changes nothing.
    static bool Mount(const std::string& path);
    // Leaves none mounted, as the engine does when it ends.
    static void Unmount();
    // Null when none is mounted.
    static std::shared_ptr<const AppArchive> Mounted();

    const std::string& Path() const { return mPath; }
    // The stored members under "assets/", by their names without that prefix.
    const std::map<std::string, ArchiveMember, std::less<>>& Members() const { return mMembers; }
    // Both throw std::runtime_error for a member that is not there.
    ArchiveMember Locate(std::string_view name) const;
    std::string Read(std::string_view name) const;

    bool operator==(const AppArchive&) const = default;

private:
    std::string mPath;
    std::map<std::string, ArchiveMember, std::less<>> mMembers;
};

}  // namespace kw
