#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "resources/memory/NativeMemory.h"

namespace kw {

// A bump allocator for the rows and texts of a table. Nothing is freed before Clear, and nothing moves.
class MBTinyHeap {
public:
    static constexpr size_t kChunkSize = 16000;
    static constexpr size_t kAlignment = 8;

    // Uninitialised. A request above half a chunk gets a chunk of its own.
    char* Allocate(size_t size);
    // A separate block of exactly that size; the current chunk stays current.
    char* AllocateChunk(size_t size);
    void Clear();

    template <class T>
    std::span<const T> Copy(std::span<const T> items) {
        static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= kAlignment);
        T* const copy = reinterpret_cast<T*>(Allocate(items.size_bytes()));
        std::uninitialized_copy(items.begin(), items.end(), copy);
        return {copy, items.size()};
    }

private:
    std::vector<NativeMemory::Block> mChunks;
    std::span<char> mRoom;
};

}  // namespace kw
