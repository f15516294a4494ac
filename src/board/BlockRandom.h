#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "engine/core/Random.h"

// The board's own source of chance, apart from the engine's.
namespace kw::BlockRandom {

Random& Generator();
// Every level build starts a new sequence.
void RandomSeedNext();

// From 0 up to but excluding `max`; 0 when that leaves nothing.
int Next(int max);

// An index, by weight. A negative weight counts as 0, and when nothing has weight the last index is chosen. The list
// must not be empty.
std::size_t ChooseWithChance(std::span<const int> weights);

// Shuffles any contiguous list in place.
template <class List>
void ShuffleSharedList(List& list) {
    const auto items = std::begin(list);
    for (auto count = static_cast<int>(std::end(list) - items); count >= 2; --count) {
        std::swap(items[Next(count)], items[count - 1]);
    }
}

}  // namespace kw::BlockRandom
