// Headless speed: scene tests played to their end, as `aula test` plays them. The figure is game
// seconds simulated per wall second (the baseline is real time itself).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/Content.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Runner.h"
#include "player/SceneTest.h"
#include "player/Timeline.h"
#include "bench/Baselines.h"

namespace {

using namespace aula;

// One scene test, played again in a fresh engine each iteration (the build installed, the scene
// file read and loaded, the timeline run, the engine torn down).
void PlaySceneTest(benchmark::State& state, const std::string& path) {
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
            state.SkipWithError(("the scene test failed: " + path).c_str());
            return;
        }
        gameSeconds += engine.time().time;
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

// The pairs game's final scene test: the row kept from the first round (target 50,000×).
void BM_PairsGameHeadless(benchmark::State& state) {
    PlaySceneTest(state, bench::ContentFile("tests/pares-final.timeline"));
}
BENCHMARK(BM_PairsGameHeadless)->Unit(benchmark::kMillisecond);

// Every scene test of content/tests, one row each (BM_SceneTest/<name>; target 5,000× each).
const bool registered = [] {
    std::filesystem::path dir = std::filesystem::path(bench::ContentFile("tests/pares-final.timeline")).parent_path();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".timeline") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = (dir / (name + ".timeline")).string();
        benchmark::RegisterBenchmark(("BM_SceneTest/" + name).c_str(),
                                     [path](benchmark::State& state) { PlaySceneTest(state, path); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
