#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace kw {

class Level;

// One raise of a busy counter. It is given back exactly once, by Release() or with the hold itself, and always to the
// level it was taken from. A local hold therefore ends with its routine, however that ends.
class [[nodiscard]] BusyHold {
public:
    BusyHold() = default;
    BusyHold(BusyHold&&) noexcept = default;
    BusyHold& operator=(BusyHold&& other) noexcept;
    ~BusyHold() { Release(); }

    // Does nothing on an empty hold.
    void Release() noexcept;
    explicit operator bool() const { return mCount != nullptr; }

private:
    friend class BusyCounter;
    explicit BusyHold(std::shared_ptr<int> count) : mCount(std::move(count)) { ++*mCount; }

    std::shared_ptr<int> mCount;
};

// Several holds that end together, such as the closed cells of a line. clear() releases them.
using BusyHolds = std::vector<BusyHold>;

// The number of holds that are out. Only a hold can lower it, so it cannot be lowered too often.
class BusyCounter {
public:
    BusyCounter() = default;
    BusyCounter(const BusyCounter&) = delete;
    BusyCounter& operator=(const BusyCounter&) = delete;

    // `owner` is the level that this counter is part of; the hold keeps it alive.
    BusyHold Raise(Level& owner);
    int Count() const { return mCount; }
    bool IsHeld() const { return mCount > 0; }

private:
    int mCount = 0;
};

}  // namespace kw
