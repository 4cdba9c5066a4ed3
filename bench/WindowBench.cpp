// Drawing: frames of the pairs game's board drawn offscreen at 1280 x 720 on this machine's GL
// (Mesa's software renderer here), against clearing the same framebuffer only; and the heap
// allocations of an idle frame's drawing (counted by the executable's operator new, Allocations.h).
// The time is the wall time to the frame's end; the CPU time is that of the whole process, the
// renderer's threads included (the work a frame takes, which moves less with the machine's load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/Allocations.h"
#include "bench/Baselines.h"
#include "bench/Content.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Runner.h"
#include "player/Timeline.h"
#include "window/Display.h"
#include "window/SceneDraw.h"


namespace {

using namespace aula;
using namespace aula::window;

// A hidden window's GL, a framebuffer of the reference size, and the pairs game on its board
// (24 cards under their covers' study time, the score texts, the bar).
struct Board {
    Display display{1280, 720, false};
    std::unique_ptr<SceneDraw> draw;
    Target target;
    Engine engine{Registry::Builtin()};
    std::string error;

    Board() {
        if (!display.ok()) {
            error = "no GL: " + display.error();
            return;
        }
        draw = std::make_unique<SceneDraw>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        FileError buildError;
        auto build = LoadBuild(aula::bench::ContentFile("build.json"), buildError);
        if (!build) {
            error = buildError.Message();
            return;
        }
        InstallBuild(engine, *build);
        TimelineError parseError;
        auto timeline = ParseTimeline("run 0.2\nclick Canvas/Inicio/Comenzar\nrun 1", "bench", parseError);
        RunOptions options;
        options.scene = 3;
        RunReport report = TimelineRunner(engine, options).Run(*timeline);
        if (!report.Passed()) error = "the pairs board did not open";
    }
    void Clear() {
        target.Bind(1280, 720);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A frame: the drawing covers the whole framebuffer (clearing what it does not cover).
    void Frame() {
        target.Bind(1280, 720);
        draw->Draw(*engine.scene(), Viewport::Letterbox(1280, 720), {}, engine.time().unscaledTime);
    }
};

Board& TheBoard() {
    static Board board;
    return board;
}

void BM_DrawPairsBoard(benchmark::State& state) {
    Board& b = TheBoard();
    if (!b.error.empty()) return state.SkipWithError(b.error.c_str());
    b.Frame();  // glyphs, cards and batches made once
    glFinish();
    long frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        b.Frame();
        allocations += bench::AllocationCount() - before;
        glFinish();  // the frame is drawn, not only queued
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / std::max(frames, 1L));
}
BENCHMARK(BM_DrawPairsBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ClearFramebufferOnly(benchmark::State& state) {
    Board& b = TheBoard();
    if (!b.error.empty()) return state.SkipWithError(b.error.c_str());
    long frames = 0;
    for (auto _ : state) {
        b.Clear();
        glFinish();
        ++frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ClearFramebufferOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

