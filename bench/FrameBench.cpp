// Frame dispatch: one frame of a scene of behaviours with an empty frame hook, against a bare loop
// of virtual calls over as many heap objects.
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

void BM_FrameDispatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    for (int i = 0; i < n; ++i) scene.CreateObject("B" + std::to_string(i))->AddComponent<EmptyUpdate>();
    engine.Step(1.0 / 60);  // the first-update hooks
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["behaviours"] = n;
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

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
BENCHMARK(BM_VirtualCallLoop)->Arg(10000);

}  // namespace
