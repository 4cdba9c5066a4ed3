// Drawing: frames of the pairs game's board drawn offscreen at 1280 x 720 on this machine's GL
// (Mesa's software renderer here), against clearing the same framebuffer only; and the heap
// allocations of an idle frame's drawing (counted by the replaced operator new below while a
// benchmark asks for it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/Baselines.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "player/Build.h"
#include "player/Runner.h"
#include "player/Timeline.h"
#include "window/Display.h"
#include "window/SceneDraw.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of the program goes through here; the matching deletes free what malloc gave.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    allocations = 0;
    for (auto _ : state) {
        counting = true;
        b.Frame();
        counting = false;
        glFinish();  // the frame is drawn, not only queued
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / std::max(frames, 1L));
}
BENCHMARK(BM_DrawPairsBoard)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ClearFramebufferOnly)->Unit(benchmark::kMillisecond);

}  // namespace

