#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "resources/memory/NativeMemory.h"

namespace kw {

// The bytes of one file. They are private to the holder, writable, and stay where they are when this is moved.
class RawData {
public:
    // The result of a failed load.
    RawData() = default;

    // Takes over a buffer of the package library.
    static RawData Adopt(void* buffer, int size);
    static RawData CopyOf(std::string_view bytes);

    // False when the load failed, and after Dispose. An empty file is valid.
    bool valid() const { return bytep() != nullptr; }
    bool IsFromPackage() const { return mRaw != nullptr; }

    // Null and -1 unless valid.
    char* bytep() const { return mRaw ? mRaw.get() : mCopy.get(); }
    int byteCount() const { return valid() ? mSize : -1; }

    // Empty unless valid.
    std::span<char> span() const { return {bytep(), valid() ? static_cast<std::size_t>(mSize) : 0}; }
    std::string_view bytes() const { return {span().data(), span().size()}; }

    // Gives the bytes back ahead of the destructor.
    void Dispose() { *this = {}; }

private:
    struct DestroyBuffer {
        void operator()(char* buffer) const;
    };

    std::unique_ptr<char, DestroyBuffer> mRaw;
    NativeMemory::Block mCopy;
    int mSize = 0;
};

}  // namespace kw
