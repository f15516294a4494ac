#pragma once

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace kw {

// The value that this share of the values, from 0 to 1, does not exceed.
double Percentile(std::vector<double> values, double share);

// Times two ways of drawing a frame, driver and all, and fails when the engine's takes a quarter longer. They take
// turns, so that both meet the same load on the machine.
void CompareWithBareLoop(benchmark::State& state, const std::function<void()>& engine,
                         const std::function<void()>& bare);

}  // namespace kw
