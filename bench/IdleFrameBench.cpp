// Heap allocations of an idle frame: each demo scene of the default build, loaded and left
// running with no input until its opening has played out, then one frame at a time. The counter
// `allocs_per_frame` is what the engine and the scene's behaviours allocate in a frame (the
// target is none from the engine; Allocations.cpp counts them).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/Allocations.h"
#include "bench/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"

namespace {

using namespace aula;

// Seconds a scene runs before its frames count: openings, first countdown ticks, bodies settling.
constexpr double kSettleSeconds = 5;

void BM_IdleFrameAllocations(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FileError error;
    std::optional<Build> build = LoadBuild(bench::ContentFile("build.json"), error);
    if (!build) {
        state.SkipWithError(error.Message().c_str());
        return;
    }
    if (n >= static_cast<int>(build->scenes.size())) {
        state.SkipWithError("the default build has no such scene");
        return;
    }
    Engine engine(Registry::Builtin());
    InstallBuild(engine, *build);
    std::string why;
    auto start = [&] {
        if (!engine.LoadNow(n, &why)) return false;
        engine.Run(kSettleSeconds);
        return engine.scene() && engine.scene()->buildIndex() == n;
    };
    if (!start()) {
        state.SkipWithError(why.empty() ? "the scene left for another while settling" : why.c_str());
        return;
    }
    const std::string& file = build->scenes[static_cast<size_t>(n)];
    state.SetLabel(file.substr(file.rfind('/') + 1));

    // Only frames that end in the scene count: one that leaves it (its video ended, say) starts
    // it again, outside the timing and the count.
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine.Step(1.0 / 60);
        const uint64_t made = bench::AllocationCount() - before;
        if (engine.scene() && engine.scene()->buildIndex() == n) {
            allocations += made;
            ++frames;
            continue;
        }
        state.PauseTiming();
        bool restarted = start();
        state.ResumeTiming();
        if (!restarted) {
            state.SkipWithError("the scene could not be started again");
            return;
        }
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_IdleFrameAllocations)->DenseRange(0, 6);

}  // namespace
