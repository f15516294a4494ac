/*
 * Runs a headless engine over a fixed crowd of moving, pulsing objects and counts the allocations
 * made inside its frames. The routines and tweens are started once and do not end by themselves,
 * so the measured frames have the same work to do. One allocation in a measured frame is enough to
 * report an error.
 */
#include <filesystem>

#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

class Pulser : public Component {
    KW_TYPE(Pulser, Component);

public:
    Routine Pulse() {
        // The scale goes 1, 1.1, 1 and so on, so a resumed routine has a new value to set.
        for (bool large = false;; large = !large) {
            Owner().SetLocalScale(Vec3(large ? 1.1f : 1));
            co_yield kNextFrame;
        }
    }
};

KW_DEFINE_TYPE(Pulser) {}

// A whole frame of 1,000 objects, each with a running tween and a routine that resumes every frame.
void TweensAndRoutines(benchmark::State& state) {
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "kitewave-bench";
    options.headless = true;
    Engine engine(options);
    for (int i = 0; i < 1000; ++i) {
        auto& pulser = SceneObject::Create("Mover").AddComponent<Pulser>();
        pulser.StartRoutine(pulser.Pulse());
        Tweens::Move(pulser.Owner(), {i, 1, 0}, 1).SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
    // This frame runs before counting begins, so what it allocates is not held against the steady
    // frames.
    engine.RunFrame();

    std::int64_t allocations = 0;
    for (auto _ : state) {
        // The count is taken right around RunFrame, which leaves out what the benchmark loop
        // itself allocates.
        const std::int64_t before = AllocationCount();
        engine.RunFrame();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(TweensAndRoutines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw
