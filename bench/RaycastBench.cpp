// Ray casts: 10,000 closest-hit rays into 1,000 boxes through the engine, against Bullet's own
// ray test on a world of the same boxes.
#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Registry.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kRays = 10000;

struct Layout {
    std::vector<aula::Vector3> boxes;  // centres of unit boxes
    std::vector<aula::Ray> rays;
};

// Boxes scattered in a 100 x 20 x 100 volume; rays from above at random points, pointing down and
// a little sideways, so most hit something and the broad phase has real work.
const Layout& TheLayout() {
    static const Layout layout = [] {
        Layout l;
        std::mt19937 gen(42);
        std::uniform_real_distribution<float> x(-50, 50), y(0, 20), tilt(-0.3f, 0.3f);
        for (int i = 0; i < kBoxes; ++i) l.boxes.push_back({x(gen), y(gen), x(gen)});
        for (int i = 0; i < kRays; ++i)
            l.rays.push_back(aula::Ray{{x(gen), 40, x(gen)}, aula::Vector3{tilt(gen), -1, tilt(gen)}.Normalized()});
        return l;
    }();
    return layout;
}

void BM_RaycastEngine(benchmark::State& state) {
    using namespace aula;
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Rayos");
    for (const Vector3& c : TheLayout().boxes) {
        Object* o = scene.CreateObject("Caja");
        o->transform.SetPosition(c);
        o->AddComponent<BoxCollider>();
    }
    engine.Step(1.0 / 60);  // colliders join the world
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : TheLayout().rays) {
            RaycastHit hit;
            hits += world.Raycast(r, hit, 100);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMillisecond);

void BM_RaycastBulletBaseline(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape shape(btVector3(0.5, 0.5, 0.5));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const aula::Vector3& c : TheLayout().boxes) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(c.x, c.y, c.z));
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    world.updateAabbs();
    int hits = 0;
    for (auto _ : state) {
        for (const aula::Ray& r : TheLayout().rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * 100;
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            // The engine's exact ray test (GJK), so both count the same hits.
            callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(from, to, callback);
            hits += callback.hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RaycastBulletBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
