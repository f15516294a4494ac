/*
 * Measures two ways of drawing in alternation within one benchmark loop and compares their
 * medians, so that a single slow frame on either side hardly moves the result.
 */
#include "Timing.h"

#include <algorithm>
#include <chrono>

#include <GLES2/gl2.h>

namespace kw {
namespace {

double MillisecondsToFinish(const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    // glFinish blocks until the GL commands issued so far are complete. Without it the clock would
    // stop once the commands were queued.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    // The cast rounds the index down: for four values and a share of 0.5, 0.5 * 3 = 1.5 becomes
    // index 1, the second smallest.
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

void CompareWithBareLoop(benchmark::State& state, const std::function<void()>& engine,
                         const std::function<void()>& bare) {
    constexpr double kLargestRatio = 1.25;
    std::vector<double> engineTimes, bareTimes;
    for (auto _ : state) {
        engineTimes.push_back(MillisecondsToFinish(engine));
        bareTimes.push_back(MillisecondsToFinish(bare));
    }
    const double engineMs = Percentile(engineTimes, 0.5), bareMs = Percentile(bareTimes, 0.5);
    state.counters = {{"engine_ms", engineMs}, {"bare_ms", bareMs}, {"ratio", engineMs / bareMs}};
    // With a bare median of 4 ms, an engine median above 5 ms fails.
    if (engineMs > kLargestRatio * bareMs) state.SkipWithError("too much slower than the bare loop");
}

}  // namespace kw
