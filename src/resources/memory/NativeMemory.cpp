/*
 * Hands out raw byte blocks and keeps running totals of the bytes and blocks held for each type.
 * The deleter inside a block carries its size and type, so that freeing takes off just what
 * allocating added.
 */
#include "resources/memory/NativeMemory.h"

#include <array>
#include <atomic>

namespace kw {
namespace {

struct Counters {
    std::atomic<int64_t> size;
    std::atomic<int64_t> count;
};

Counters& CountersOf(NativeMemoryType type) {
    static constinit std::array<Counters, static_cast<size_t>(NativeMemoryType::Count)> counters{};
    return counters.at(static_cast<size_t>(type));
}

}  // namespace

NativeMemory::Block NativeMemory::Alloc(size_t size, NativeMemoryType type) {
    Counters& counters = CountersOf(type);
    // Comes before the counting, so that a throwing new leaves the totals as they were.
    Block block(new char[size], Free{size, type});
    counters.size += static_cast<int64_t>(size);
    ++counters.count;
    return block;
}

void NativeMemory::Free::operator()(char* block) const {
    delete[] block;
    Counters& counters = CountersOf(type);
    counters.size -= static_cast<int64_t>(size);
    --counters.count;
}

NativeMemory::Info NativeMemory::Held(NativeMemoryType type) {
    const Counters& counters = CountersOf(type);
    return {counters.size, counters.count};
}

}  // namespace kw
