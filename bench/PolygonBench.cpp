// A large concave polygon collider (a comb of n points) on a moving kinematic body, one fixed step
// a frame, against the same polygon standing still: moving it must cost about what it costs to
// stand, since its outline is split once and only its parts move.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/Registry.h"

namespace {

using namespace aula;

void Comb(PolygonCollider2D& c, int n) {
    c.points.clear();
    for (int i = 0; i + 3 < n; i += 2) {
        c.points.push_back({i * 0.01f, 0});
        c.points.push_back({i * 0.01f + 0.005f, (i / 2) % 2 ? 1.0f : 0.5f});
    }
    const float end = n * 0.01f;
    c.points.push_back({end, 0});
    c.points.push_back({end, 2});
    c.points.push_back({0, 2});
}

void Polygon(benchmark::State& state, bool moving) {
    const int n = static_cast<int>(state.range(0));
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Bench");
    Object* o = scene.CreateObject("Peine");
    Comb(*o->AddComponent<PolygonCollider2D>(), n);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    if (moving) rb->SetVelocity({1, 0});
    // A body nearby keeps the world stepping whether or not the polygon moves.
    Object* other = scene.CreateObject("Bola");
    other->transform.SetPosition({0, 10, 0});
    other->AddComponent<CircleCollider2D>();
    other->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    engine.Step(0.02);
    for (auto _ : state) engine.Step(0.02);
    state.counters["points"] = n;
}

void BM_PolygonMoving(benchmark::State& state) { Polygon(state, true); }
void BM_PolygonStatic(benchmark::State& state) { Polygon(state, false); }
BENCHMARK(BM_PolygonMoving)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonStatic)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
