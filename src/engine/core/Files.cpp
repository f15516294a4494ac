#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace kw::Files {
namespace {

std::function<void()> gReplaceProbe;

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
    Path aside = path.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside) || std::filesystem::is_symlink(aside); ++number) {
        aside = fmt::format("{}.damaged{}", path.string(), number);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) Fail("keep aside", path);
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

void SetReplaceProbe(std::function<void()> probe) {
    gReplaceProbe = std::move(probe);
}

}  // namespace kw::Files
