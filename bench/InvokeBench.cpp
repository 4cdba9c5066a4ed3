// Scheduled calls: pending repeating calls by name with spread periods, run over the frames they
// fall due in, per call, against one call through a function pointer (BM_FunctionPointerCall, in
// SequenceBench.cpp). Each call repeats, so the number pending stays the same throughout.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

namespace {

using namespace aula;

struct BenchCaller : Behaviour {
    long* calls = nullptr;
    void Tick() { ++*calls; }
};

AULA_TYPE(BenchCaller) { type.Op("Tick", &BenchCaller::Tick); }

// A fraction in [0, 1) that spreads evenly however many are drawn (the golden-ratio sequence).
double Spread(int i) { return std::fmod(i * 0.6180339887498949, 1.0); }

void BM_ScheduledCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kPerOwner = 10;
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    long calls = 0;
    BenchCaller* owner = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % kPerOwner == 0) {
            owner = scene.CreateObject("C" + std::to_string(i))->AddComponent<BenchCaller>();
            owner->calls = &calls;
        }
        // Periods of 0.5 to 1.5 s; the first calls spread over the first second.
        owner->InvokeRepeating("Tick", static_cast<float>(Spread(i)), static_cast<float>(0.5 + Spread(i + n)));
    }
    engine.Run(2.0);  // past the first calls, into the steady state
    if (calls == 0) state.SkipWithError("no call ran");
    calls = 0;
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["pending"] = n;
    state.counters["calls_per_frame"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduledCalls)->Arg(10000);

}  // namespace
