#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Game.h"
#include "Timing.h"
#include "app/standin/StandIn.h"
#include "engine/core/Preferences.h"
#include "engine/package/Container.h"

namespace kw {
namespace {

constexpr int kFewRecords = 1'000;
constexpr int kManyRecords = 10'000;
constexpr int kRepeats = 15;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// As the store records them: charged, and acknowledged by the game.
void Record(int count) {
    const std::string id = "0123456789abcdef";
    std::string purchases, acknowledged;
    for (int number = 1; number <= count; ++number) {
        const std::string result = fmt::format("11007 {}-{} 1700000000 unpaid-receipt", id, number);
        purchases += fmt::format("{} {:08x}\n", result, Checksum(result));
        acknowledged += fmt::format("{}-{}\n", id, number);
    }
    Preferences::Set("standInDeviceId", id);
    Preferences::Set("standInPurchases", purchases);
    Preferences::Set("standInAcknowledged", acknowledged);
    Preferences::Set("standInLastOrder", std::to_string(count));
}

// The median processor time of what the store does when the game connects, at every start, and of a purchase with its
// acknowledgement.
std::pair<double, double> Time(int records) {
    Record(records);
    StandInActivity& activity = StandIn::Get().activity;
    // The first connection also writes the second copy of the records.
    activity.Call("init_google", {std::string("iap_apple"), std::string("CallbackFromPlugin")});
    std::vector<double> connections, purchases;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        double start = ThreadMilliseconds();
        activity.Call("init_google", {std::string("iap_apple"), std::string("CallbackFromPlugin")});
        connections.push_back(ThreadMilliseconds() - start);

        start = ThreadMilliseconds();
        activity.CallForInt("cmd_google", {std::string("buy"), std::string("11007 0 0")});
        const std::string order = fmt::format("0123456789abcdef-{}", Preferences::Get("standInLastOrder"));
        activity.CallForInt("cmd_google", {std::string("ack"), order});
        purchases.push_back(ThreadMilliseconds() - start);
    }
    return {Percentile(connections, 0.5), Percentile(purchases, 0.5)};
}

// Ten times the records cost about ten times as much, not a hundred.
void StandInRecords(benchmark::State& state) {
    Game game;
    std::pair<double, double> few, many;
    for (auto _ : state) {
        few = Time(kFewRecords);
        many = Time(kManyRecords);
    }
    state.counters = {
        {"start_1000_ms", few.first}, {"start_10000_ms", many.first}, {"start_ratio", many.first / few.first},
        {"buy_1000_ms", few.second},  {"buy_10000_ms", many.second},  {"buy_ratio", many.second / few.second}};
    constexpr double kAtMost = 20;
    if (many.first > kAtMost * few.first || many.second > kAtMost * few.second) {
        state.SkipWithError("the store's cost grows faster than its records");
    }
}
BENCHMARK(StandInRecords)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace kw
