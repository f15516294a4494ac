/*
 * Holds file bytes from either of two allocators, each block with its own way of being freed.
 */
#include "resources/RawData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "resources/loading/PkgFunctions.h"

namespace kw {

RawData RawData::Adopt(void* buffer, int size) {
    RawData data;
    data.mRaw.reset(static_cast<char*>(buffer));
    data.mSize = size;
    return data;
}

RawData RawData::CopyOf(std::string_view bytes) {
    // Checked before the size is narrowed to the int `mSize`.
    if (bytes.size() > std::numeric_limits<int>::max()) throw std::length_error("the file is too large");
    RawData data;
    data.mCopy = NativeMemory::Alloc(bytes.size(), NativeMemoryType::None);
    data.mSize = static_cast<int>(bytes.size());
    std::ranges::copy(bytes, data.mCopy.get());
    return data;
}

// An adopted buffer must go back to the package library that allocated it.
void RawData::DestroyBuffer::operator()(char* buffer) const {
    PkgFunctions::destroyBuffer(buffer);
}

}  // namespace kw
