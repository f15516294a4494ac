#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace kw {

// Damages good input a little. Half of the time it only swaps numbers and values, which keeps a text well formed and so
// gets past its parser.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : mRandom(seed) {}

    std::string operator()(std::string bytes);

    // From 0 up to `count`.
    std::size_t Below(std::size_t count) { return count == 0 ? 0 : mRandom.Next() % count; }

    template <class Items>
    const auto& Pick(const Items& items) {
        return items[Below(std::size(items))];
    }

private:
    void ChangeValue(std::string& text);
    void ChangeBytes(std::string& bytes);

    Random mRandom;
};

}  // namespace kw
