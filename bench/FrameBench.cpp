// Frame dispatch: one frame of a scene of behaviours with an empty frame hook, and one whose hook
// moves its own object, against a bare loop of virtual calls over as many heap objects.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Baselines.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace {

using namespace aula;

struct EmptyUpdate : Behaviour {
    void Update() override {}
};

// The least real work a frame hook does: read its own transform's position and write it back moved.
struct Drift : Behaviour {
    void Update() override { transform().SetPosition(transform().position() + Vector3(0.001f, 0, 0)); }
};

// n objects, each with one behaviour of type B, started; a row is one frame.
template <class B>
void RunFrames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    for (int i = 0; i < n; ++i) scene.CreateObject("B" + std::to_string(i))->AddComponent<B>();
    engine.Step(1.0 / 60);  // the first-update hooks
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["behaviours"] = n;
    state.counters["time_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameDispatch(benchmark::State& state) { RunFrames<EmptyUpdate>(state); }
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Arg(100000);

void BM_TransformHook(benchmark::State& state) { RunFrames<Drift>(state); }
BENCHMARK(BM_TransformHook)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_VirtualCallLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto objects = bench::MakeVirtuals(n);
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["objects"] = n;
}
BENCHMARK(BM_VirtualCallLoop)->Arg(10000)->Arg(100000);

}  // namespace
