#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kw {

// A list for the short-lived results of a tap or a search. Its arrays come from, and go back to, pools per element
// type, so that steady play allocates nothing. It is a value: making one takes it from the pool and its destructor
// gives it back. A bad index reads as T{} and changes nothing. Main thread only.
template <class T>
class SharedList {
public:
    SharedList() = default;
    SharedList(std::initializer_list<T> items) { AddAll(items); }
    SharedList(const SharedList& other) { AddAll(other); }
    SharedList(SharedList&& other) noexcept { Swap(other); }
    SharedList& operator=(SharedList other) noexcept {
        Swap(other);
        return *this;
    }
    ~SharedList() { Clear(); }

    int Count() const { return mSize; }
    bool IsEmpty() const { return mSize == 0; }
    T operator[](int index) const { return index >= 0 && index < mSize ? mBuffer[index] : T{}; }

    T* begin() { return mBuffer.get(); }
    T* end() { return begin() + mSize; }
    const T* begin() const { return mBuffer.get(); }
    const T* end() const { return begin() + mSize; }

    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    void Add(T item) {
        if (mSize == mCapacity) AllocateMore();
        mBuffer[mSize++] = std::move(item);
    }

    void Insert(int index, T item) {
        if (index < 0 || index > mSize) return;
        Add(std::move(item));
        std::rotate(begin() + index, end() - 1, end());
    }

    void RemoveAt(int index) {
        if (index < 0 || index >= mSize) return;
        std::move(begin() + index + 1, end(), begin() + index);
        mBuffer[--mSize] = T{};
    }

    // Takes out the first equal element.
    bool Remove(const T& item) {
        const auto index = static_cast<int>(std::find(begin(), end(), item) - begin());
        if (index == mSize) return false;
        RemoveAt(index);
        return true;
    }

    // A pooled array keeps nothing alive.
    void Clear() {
        std::fill(begin(), end(), T{});
        if (FreeBuffers* pool = PoolFor(mCapacity)) pool->push_back(std::move(mBuffer));
        mBuffer.reset();
        mSize = mCapacity = 0;
    }

    // Stable, and without allocation. `comparer(left, right)` is positive when `left` belongs after `right`.
    template <class CompareFunc>
    void Sort(CompareFunc comparer) {
        for (int sorted = 1; sorted < mSize; ++sorted) {
            for (int i = sorted; i > 0 && comparer(mBuffer[i - 1], mBuffer[i]) > 0; --i) {
                std::swap(mBuffer[i - 1], mBuffer[i]);
            }
        }
    }

private:
    using Buffer = std::unique_ptr<T[]>;
    using FreeBuffers = std::vector<Buffer>;

    static constexpr int BufferMiniSize = 8;
    static constexpr int kSizeClasses = 6;  // 8 to 256 elements; larger arrays are not kept

    static FreeBuffers* PoolFor(int capacity) {
        // Never freed, since a static list may give its array back during static destruction.
        static auto& pools = *new std::array<FreeBuffers, kSizeClasses>;
        const int sizeClass = std::countr_zero(static_cast<unsigned>(capacity / BufferMiniSize));
        return sizeClass < kSizeClasses ? &pools[sizeClass] : nullptr;
    }

    void AllocateMore() {
        SharedList larger;
        larger.mCapacity = std::max(2 * mCapacity, BufferMiniSize);
        if (FreeBuffers* pool = PoolFor(larger.mCapacity); pool && !pool->empty()) {
            larger.mBuffer = std::move(pool->back());
            pool->pop_back();
        } else {
            larger.mBuffer = std::make_unique<T[]>(larger.mCapacity);
        }
        std::move(begin(), end(), larger.begin());
        larger.mSize = mSize;
        Swap(larger);
    }

    template <class Items>
    void AddAll(const Items& items) {
        for (const T& item : items) Add(item);
    }

    void Swap(SharedList& other) noexcept {
        std::swap(mBuffer, other.mBuffer);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
    }

    Buffer mBuffer;
    int mSize = 0;
    int mCapacity = 0;
};

}  // namespace kw
