/*
 * Reads a file through one descriptor with positioned reads, which use no shared file offset, so
 * threads need no lock. The size is taken once, on opening; `Read` checks its range against it
 * before allocating, while `ReadInto` finds the end by reading.
 */
#include "engine/package/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace kw {
namespace {

constexpr const char* kTooShort = "the file ends too early";

}  // namespace

RandomAccessFile::RandomAccessFile(const std::string& path) : mDescriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // Throwing from the constructor skips the destructor, so `close` never sees a negative
    // descriptor.
    if (mDescriptor < 0) throw std::system_error(errno, std::generic_category());
    struct stat status {};
    if (fstat(mDescriptor, &status) == 0) mSize = status.st_size;
}

RandomAccessFile::~RandomAccessFile() {
    close(mDescriptor);
}

void RandomAccessFile::ReadInto(std::int64_t offset, std::span<char> destination) const {
    // One `pread` may give fewer bytes than asked for, or be interrupted by a signal, so the loop
    // goes on with what is left.
    while (!destination.empty()) {
        const ssize_t count = pread(mDescriptor, destination.data(), destination.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw std::system_error(errno, std::generic_category());
        if (count == 0) throw std::runtime_error(kTooShort);
        destination = destination.subspan(static_cast<std::size_t>(count));
        offset += count;
    }
}

std::string RandomAccessFile::Read(std::int64_t offset, std::int64_t size) const {
    // Subtracting avoids the overflow that offset + size could have. In a file of 100 bytes,
    // offset 90 leaves room for 10.
    if (offset < 0 || size < 0 || size > mSize - offset) throw std::runtime_error(kTooShort);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ReadInto(offset, bytes);
    return bytes;
}

}  // namespace kw
