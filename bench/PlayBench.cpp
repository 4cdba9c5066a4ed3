// Headless speed: the pairs game's scene test played to its end, as `aula test` plays it. The
// figure is game seconds simulated per wall second (the baseline is real time itself).
#include <benchmark/benchmark.h>

#include "bench/Content.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Runner.h"
#include "player/SceneTest.h"
#include "player/Timeline.h"
#include "bench/Baselines.h"

namespace {

void BM_PairsGameHeadless(benchmark::State& state) {
    using namespace aula;
    const std::string path = bench::ContentFile("tests/pares-final.timeline");
    TimelineError parseError;
    std::optional<Timeline> timeline = LoadTimelineFile(path, parseError);
    if (!timeline || !timeline->BuildLine()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    FileError buildError;
    std::optional<Build> build = LoadBuild(ResolveTimelineBuild(path, timeline->BuildLine()->path), buildError);
    if (!build) {
        state.SkipWithError(buildError.Message().c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        Engine engine(Registry::Builtin());
        InstallBuild(engine, *build);
        RunOptions options;
        options.scene = timeline->BuildLine()->scene >= 0 ? timeline->BuildLine()->scene : 0;
        RunReport report = TimelineRunner(engine, options).Run(*timeline);
        if (!report.Passed()) {
            state.SkipWithError("the pairs game's scene test failed");
            return;
        }
        gameSeconds += engine.time().time;
    }
    // Game seconds per wall second: at least 10,000 is the target.
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PairsGameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
