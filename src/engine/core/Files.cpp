#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace kw::Files {
namespace {

std::function<void()> gReplaceProbe;
Path gDataFolder;  // resolved; empty without one

[[noreturn]] void Fail(const char* action, const Path& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), std::string("cannot ") + action + ' ' + path.string());
}

class OpenFile {
public:
    OpenFile(const Path& path, int flags) : mDescriptor(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (mDescriptor < 0) Fail("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(mDescriptor); }

    operator int() const { return mDescriptor; }

private:
    int mDescriptor;
};

template <class Buffer>
Buffer ReadAll(const Path& path) {
    const OpenFile file(path, O_RDONLY);
    struct stat status {};
    if (::fstat(file, &status) != 0) Fail("read", path);

    // One byte more than expected lets the read that finds the end go without growing the buffer.
    Buffer content(static_cast<std::size_t>(status.st_size) + 1, 0);
    std::size_t size = 0;
    while (const ssize_t count = ::read(file, content.data() + size, content.size() - size)) {
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) size += static_cast<std::size_t>(count);
        if (size == content.size()) content.resize(size * 2);
    }
    content.resize(size);
    return content;
}

void Probe() {
    if (gReplaceProbe) gReplaceProbe();
}

void WriteAndFlush(const Path& path, ByteView content) {
    Probe();
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    while (!content.empty()) {
        Probe();
        const ssize_t count = ::write(file, content.data(), content.size());
        if (count < 0 && errno != EINTR) Fail("write", path);
        if (count > 0) content = content.subspan(static_cast<std::size_t>(count));
    }
    Probe();
    if (::fsync(file) != 0) Fail("flush", path);
}

constexpr std::string_view kAsideMark = ".damaged";
constexpr std::size_t kCopiesAside = 3;

// The number of a name that `KeepAside` gives to a copy of `file`, 1 for "FILE.damaged"; none for any other name.
std::optional<std::uint64_t> AsideNumber(const std::string& file, const std::string& name) {
    if (!name.starts_with(file) || name.compare(file.size(), kAsideMark.size(), kAsideMark) != 0) return std::nullopt;
    const std::string_view digits = std::string_view(name).substr(file.size() + kAsideMark.size());
    if (digits.empty()) return 1;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < 2) return std::nullopt;
    return number;
}

// The copies kept aside of a file, newest first.
std::vector<std::pair<std::uint64_t, Path>> CopiesAside(const Path& path) {
    std::vector<std::pair<std::uint64_t, Path>> copies;
    const std::string file = path.filename().string();
    std::error_code error;
    const Path directory = path.has_parent_path() ? path.parent_path() : Path(".");
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (const std::optional<std::uint64_t> number = AsideNumber(file, name))
            copies.emplace_back(*number, entry->path());
    }
    std::ranges::sort(copies, std::greater<>());
    return copies;
}

Path NextAsideName(const Path& path) {
    const auto copies = CopiesAside(path);
    const std::uint64_t number = copies.empty() ? 1 : copies.front().first + 1;
    return number == 1 ? Path(path.string() + std::string(kAsideMark))
                       : Path(fmt::format("{}{}{}", path.string(), kAsideMark, number));
}

// Damage that comes back at every start must not fill the disk.
void DropOldCopiesAside(const Path& path) {
    const auto copies = CopiesAside(path);
    for (std::size_t index = kCopiesAside; index < copies.size(); ++index) {
        std::error_code ignored;
        Remove(copies[index].second, ignored);
    }
}

// With every link resolved, and no separator at its end.
Path Resolved(const Path& path, std::error_code& error) {
    Path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (!resolved.has_filename()) resolved = resolved.parent_path();
    return resolved;
}

}  // namespace

bool Exists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

Bytes Read(const Path& path) {
    return ReadAll<Bytes>(path);
}

std::string ReadText(const Path& path) {
    return ReadAll<std::string>(path);
}

void Replace(const Path& path, ByteView content, const Path& temporaryDirectory) {
    const Path directory = temporaryDirectory.empty() ? path.parent_path() : temporaryDirectory;
    const Path temporary = directory / (path.filename().string() + ".partial");
    try {
        WriteAndFlush(temporary, content);
        Probe();
        if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const std::exception&) {
        ::unlink(temporary.c_str());
        throw;
    }
}

Path KeepAside(const Path& path) {
    const Path aside = NextAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) Fail("keep aside", path);
    DropOldCopiesAside(path);
    return aside;
}

Path KeepCopyAside(const Path& path) {
    const Path aside = NextAsideName(path);
    Replace(aside, Read(path));
    DropOldCopiesAside(path);
    return aside;
}

bool IsKeptAside(const Path& path) {
    const std::string name = path.filename().string();
    const std::size_t mark = name.rfind(".damaged");
    return mark != std::string::npos &&
           name.find_first_not_of("0123456789", mark + std::string_view(".damaged").size()) == std::string::npos;
}

void Replace(const Path& path, std::string_view content) {
    Replace(path, AsBytes(content));
}

void SetDataFolder(const Path& folder) {
    std::error_code error;
    gDataFolder = folder.empty() ? Path() : Resolved(folder, error);
    if (error) gDataFolder = std::filesystem::absolute(folder).lexically_normal();
}

bool IsCleanable(const Path& folder) {
    if (gDataFolder.empty()) return true;
    std::error_code error;
    const Path resolved = Resolved(folder.empty() ? Path(".") : folder, error);
    if (!error && std::ranges::mismatch(gDataFolder, resolved).in1 == gDataFolder.end()) return true;
    Log::Warning("{} lies outside the data folder {} (at {}), so nothing there is deleted", folder.string(),
                 gDataFolder.string(), error ? error.message() : resolved.string());
    return false;
}

bool Remove(const Path& path, std::error_code& error) {
    error.clear();
    Path entry = path;
    if (!entry.has_filename()) entry = entry.parent_path();
    const std::filesystem::file_status status = std::filesystem::symlink_status(entry, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        error.clear();
        return false;
    }
    if (error) return false;
    if (entry.filename() == "." || entry.filename() == ".." || !IsCleanable(entry.parent_path())) return false;
    // Neither follows a link: a link inside a folder goes as a link too.
    if (status.type() == std::filesystem::file_type::directory) return std::filesystem::remove_all(entry, error) > 0;
    return std::filesystem::remove(entry, error);
}

bool Remove(const Path& path) {
    std::error_code error;
    const bool isRemoved = Remove(path, error);
    if (error) throw std::filesystem::filesystem_error("cannot delete", path, error);
    return isRemoved;
}

void SetReplaceProbe(std::function<void()> probe) {
    gReplaceProbe = std::move(probe);
}

}  // namespace kw::Files
