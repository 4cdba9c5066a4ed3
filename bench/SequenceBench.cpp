// Timed sequences: pending game-time waits with spread deadlines, resumed over the frames that wake
// them, per resume, against one call through a function pointer. Each sequence waits again as soon
// as it wakes, so the number pending stays the same throughout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <numeric>
#include <string>
#include <vector>

#include "bench/Baselines.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace {

using namespace aula;

// The least a sequence can do: count its resume (through a pointer in its own frame) and wait again.
// As a member of a behaviour, as behaviours write their sequences (its frame comes from the scene's
// pool), and as a free function (its frame from the heap).
struct Waiter : Behaviour {
    Sequence Loop(long* resumes, double first, double period) {
        co_await Seconds(first);
        for (;;) {
            ++*resumes;
            co_await Seconds(period);
        }
    }
};

Sequence FreeLoop(long* resumes, double first, double period) {
    co_await Seconds(first);
    for (;;) {
        ++*resumes;
        co_await Seconds(period);
    }
}

// A fraction in [0, 1) that spreads evenly however many are drawn (the golden-ratio sequence).
double Spread(int i) { return std::fmod(i * 0.6180339887498949, 1.0); }

template <bool kMember>
void SequenceResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kPerOwner = 10;
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    long resumes = 0;
    Waiter* owner = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % kPerOwner == 0) owner = scene.CreateObject("W" + std::to_string(i))->AddComponent<Waiter>();
        // Periods of 0.5 to 1.5 s; the first deadlines spread over the first second.
        if constexpr (kMember) owner->StartSequence(owner->Loop(&resumes, Spread(i), 0.5 + Spread(i + n)));
        else owner->StartSequence(FreeLoop(&resumes, Spread(i), 0.5 + Spread(i + n)));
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
void BM_SequenceResume(benchmark::State& state) { SequenceResume<true>(state); }
BENCHMARK(BM_SequenceResume)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);
void BM_SequenceResumeFreeFunction(benchmark::State& state) { SequenceResume<false>(state); }
BENCHMARK(BM_SequenceResumeFreeFunction)->Arg(1000)->Arg(1000000);

// The baseline of BM_SequenceResume: bare coroutines, each counting its resume and suspending
// again, N of them made one after another as the sequences are, resumed N / 55 a row (what a frame
// at 60 fps resumes there) in the order of their first deadlines there, so as scattered in memory.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLoop(long* resumes) {
    for (;;) {
        ++*resumes;
        co_await std::suspend_always{};
    }
}

void BM_BareCoroutineResume(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long resumes = 0;
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (int i = 0; i < n; ++i) handles.push_back(BareLoop(&resumes).handle);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return Spread(a) < Spread(b); });
    const size_t perRow = std::max<size_t>(1, static_cast<size_t>(n) / 55);
    size_t next = 0;
    for (auto _ : state)
        for (size_t k = 0; k < perRow; ++k) {
            handles[static_cast<size_t>(order[next])].resume();
            if (++next == order.size()) next = 0;
        }
    state.counters["time_per_resume"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto h : handles) h.destroy();
}
BENCHMARK(BM_BareCoroutineResume)->Arg(1000)->Arg(10000)->Arg(100000);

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
