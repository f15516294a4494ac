/*
 * Produces pseudo-random numbers by advancing a 64-bit state by a constant and mixing the result.
 * Both `Range` forms draw exactly one number from `Next`, except that an empty integer range draws
 * none.
 */
#include "engine/core/Random.h"

namespace kw {
namespace {

std::optional<std::uint64_t> gFixedSeed;

}  // namespace

Random& Random::Global() {
    static Random generator;
    return generator;
}

std::uint64_t Random::SeedOr(std::uint64_t fallback) {
    return gFixedSeed.value_or(fallback);
}

void Random::FixSeed(std::optional<std::uint64_t> seed) {
    gFixedSeed = seed;
}

std::uint64_t Random::Next() {
    std::uint64_t bits = mState += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since the span may not fit an int: from -2147483648 to
    // 2147483647 it is 4294967295.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float Random::Range(float min, float max) {
    constexpr std::uint64_t kSteps = (1 << 24) - 1;  // all that a float tells apart
    return min + (max - min) * (static_cast<float>(Next() & kSteps) / kSteps);
}

}  // namespace kw
