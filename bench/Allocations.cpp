/*
 * Replaces the program's global operator new and delete with malloc and free, and counts requests
 * for benchmarks to compare.
 */
#include "Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> gCount = 0;

}  // namespace

std::int64_t kw::AllocationCount() {
    return gCount;
}

void* operator new(std::size_t size) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like failure here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
