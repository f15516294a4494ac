/*
 * Draws the board's chances from one shared generator, which is made on first use and dropped when
 * the engine shuts down.
 */
#include "board/BlockRandom.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Time.h"

namespace kw::BlockRandom {

// Seeded on first use in each run of the engine, so that one seed gives one run.
Random& Generator() {
    static std::optional<Random> generator;
    if (!generator) {
        generator.emplace(Random::SeedOr(static_cast<std::uint64_t>(Time::Calendar().time_since_epoch().count())));
        Engine::ShuttingDown().Subscribe([] { generator.reset(); });
    }
    return *generator;
}

void RandomSeedNext() {
    // The new seed comes from the old sequence, so the first seed of a run settles all later ones.
    Generator() = Random(Generator().Next());
}

int Next(int max) {
    return Generator().Range(0, max);
}

std::size_t ChooseWithChance(std::span<const int> weights) {
    const auto counted = [](int weight) { return static_cast<std::uint64_t>(std::max(weight, 0)); };
    std::uint64_t total = 0;
    for (const int weight : weights) total += counted(weight);
    if (total == 0) return weights.size() - 1;

    // The roll is below the total, so the walk ends inside the list. With weights 2, 0, 3 a roll
    // of 2 passes the first two and gives index 2.
    std::uint64_t roll = Generator().Next() % total;
    std::size_t index = 0;
    while (roll >= counted(weights[index])) roll -= counted(weights[index++]);
    return index;
}

}  // namespace kw::BlockRandom
