/*
 * Raises and gives back busy counters through a shared pointer that aims at the count but owns the
 * level around it.
 */
#include "board/BusyHold.h"

#include "board/level/Level.h"

namespace kw {

BusyHold& BusyHold::operator=(BusyHold&& other) noexcept {
    if (this != &other) {
        // The old raise is given back first, or its count would stay up forever.
        Release();
        mCount = std::move(other.mCount);
    }
    return *this;
}

void BusyHold::Release() noexcept {
    // The move leaves the hold empty, so a second call does nothing.
    if (const std::shared_ptr<int> count = std::move(mCount)) --*count;
}

BusyHold BusyCounter::Raise(Level& owner) {
    return BusyHold({owner.shared_from_this(), &mCount});
}

}  // namespace kw
