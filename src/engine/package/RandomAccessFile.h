#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kw {

// An open file that any number of threads read at once. Failures are thrown as std::runtime_error.
class RandomAccessFile {
public:
    explicit RandomAccessFile(const std::string& path);
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;
    ~RandomAccessFile();

    std::int64_t Size() const { return mSize; }
    void ReadInto(std::int64_t offset, std::span<char> destination) const;
    std::string Read(std::int64_t offset, std::int64_t size) const;

private:
    int mDescriptor;
    std::int64_t mSize = 0;
};

}  // namespace kw
