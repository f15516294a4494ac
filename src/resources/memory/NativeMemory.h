#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kw {

enum class NativeMemoryType : uint8_t { None, ChunkHeap, StringMerge, Count };

// Uninitialised blocks of bytes, accounted by what they are for. Usable from any thread.
class NativeMemory {
public:
    struct Info {
        int64_t size = 0;
        int64_t count = 0;

        bool operator==(const Info&) const = default;
    };

    struct Free {
        size_t size;
        NativeMemoryType type;

        void operator()(char* block) const;
    };

    using Block = std::unique_ptr<char[], Free>;

    // The address is usable even for a size of 0.
    static Block Alloc(size_t size, NativeMemoryType type);
    static Info Held(NativeMemoryType type);
};

}  // namespace kw
