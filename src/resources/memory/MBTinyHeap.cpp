/*
 * Hands out memory from the front of a current chunk and gives it all back at once.
 */
#include "resources/memory/MBTinyHeap.h"

namespace kw {

char* MBTinyHeap::Allocate(size_t size) {
    // Rounds up to the alignment: 13 becomes 16.
    size = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (size > mRoom.size()) {
        if (size > kChunkSize / 2) return AllocateChunk(size);
        // The rest of the old chunk stays unused.
        mRoom = {AllocateChunk(kChunkSize), kChunkSize};
    }
    char* const start = mRoom.data();
    mRoom = mRoom.subspan(size);
    return start;
}

char* MBTinyHeap::AllocateChunk(size_t size) {
    return mChunks.emplace_back(NativeMemory::Alloc(size, NativeMemoryType::ChunkHeap)).get();
}

void MBTinyHeap::Clear() {
    mRoom = {};
    mChunks.clear();
}

}  // namespace kw
