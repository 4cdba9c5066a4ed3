// Timed sequences: pending game-time waits with spread deadlines, resumed over the frames that wake
// them, per resume, against one call through a function pointer. Each sequence waits again as soon
// as it wakes, so the number pending stays the same throughout.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/Baselines.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace {

using namespace aula;

struct Waiter : Behaviour {};

// The least a sequence can do: count its resume (through a pointer in its own frame) and wait again.
Sequence Loop(long* resumes, double first, double period) {
    co_await Seconds(first);
    for (;;) {
        ++*resumes;
        co_await Seconds(period);
    }
}

// A fraction in [0, 1) that spreads evenly however many are drawn (the golden-ratio sequence).
double Spread(int i) { return std::fmod(i * 0.6180339887498949, 1.0); }

void BM_SequenceResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kPerOwner = 10;
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    long resumes = 0;
    Waiter* owner = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % kPerOwner == 0) owner = scene.CreateObject("W" + std::to_string(i))->AddComponent<Waiter>();
        // Periods of 0.5 to 1.5 s; the first deadlines spread over the first second.
        owner->StartSequence(Loop(&resumes, Spread(i), 0.5 + Spread(i + n)));
    }
    engine.Run(2.0);  // past the first deadlines, into the steady state
    if (static_cast<int>(scene.sequences().PendingCount()) != n) state.SkipWithError("a sequence is not pending");
    resumes = 0;
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["pending"] = n;
    state.counters["resumes_per_frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
    state.counters["time_per_resume"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FunctionPointerCall(benchmark::State& state) {
    constexpr int kCalls = 1000;
    bench::Function f = bench::EmptyFunction();
    benchmark::DoNotOptimize(f);
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) f(i);
    state.counters["time_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCalls,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FunctionPointerCall);

}  // namespace
