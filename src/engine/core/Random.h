#pragma once

#include <cstdint>
#include <optional>

namespace kw {

// A seedable generator (SplitMix64) that gives the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : mState(seed) {}

    // The engine's own generator. Main thread only.
    static Random& Global();

    // What to seed a generator with where a clock would do: the run's fixed seed when it has one, else `fallback`.
    static std::uint64_t SeedOr(std::uint64_t fallback);
    static void FixSeed(std::optional<std::uint64_t> seed);

    std::uint64_t Next();

    // From `min` up to but excluding `max`; `min` when that leaves nothing.
    int Range(int min, int max);

    // Both ends included.
    float Range(float min, float max);

private:
    std::uint64_t mState;
};

}  // namespace kw
