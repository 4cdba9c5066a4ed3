// Frame hooks between behaviours follow their types' execution order (lower first), then creation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// Writes "<object>.<hook>" for every first-update, fixed, frame and late hook it gets.
struct Hooked : Behaviour {
    std::vector<std::string>* out = nullptr;
    void Note(const char* hook) { out->push_back(gameObject().name + "." + hook); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};
struct Aim : Hooked {};    // execution order -10
struct Ball : Hooked {};   // 0, the default
struct Score : Hooked {};  // 5

const Registry& TestRegistry() {
    static const Registry registry = [] {
        Registry r;
        RegisterType<Aim>(r, "Aim", +[](TypeBuilder<Aim>& t) { t.ExecutionOrder(-10); });
        RegisterType<Ball>(r, "Ball", +[](TypeBuilder<Ball>&) {});
        RegisterType<Score>(r, "Score", +[](TypeBuilder<Score>& t) { t.ExecutionOrder(5); });
        r.Link();
        return r;
    }();
    return registry;
}

struct ExecutionOrder : ::testing::Test {
    Engine e{TestRegistry()};
    Scene& s = e.NewScene();
    std::vector<std::string> out;
    template <class T>
    T* Make(const char* name) {
        T* b = s.CreateObject(name)->AddComponent<T>();
        b->out = &out;
        return b;
    }
    // The hooks of one name, in the order they ran.
    std::vector<std::string> Of(const std::string& hook) const {
        std::vector<std::string> r;
        for (auto& h : out)
            if (auto dot = h.rfind('.'); h.substr(dot + 1) == hook) r.push_back(h.substr(0, dot));
        return r;
    }
};

TEST_F(ExecutionOrder, LowerKeysFirstThenCreationOrder) {
    EXPECT_EQ(TestRegistry().Find("Aim")->executionOrder, -10);
    EXPECT_EQ(TestRegistry().Find("Ball")->executionOrder, 0);
    Make<Score>("Score");
    Make<Ball>("Ball1");
    Make<Aim>("Aim");
    Make<Ball>("Ball2");
    e.Step(0.02);  // one fixed step
    const std::vector<std::string> order{"Aim", "Ball1", "Ball2", "Score"};
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) EXPECT_EQ(Of(hook), order) << hook;
}

// The aim is handed to the ball in the frame the aim changes, whichever was made first.
TEST_F(ExecutionOrder, AnAimReadsBeforeTheBallWhateverTheirCreation) {
    Make<Ball>("Ball");
    Make<Aim>("Aim");
    e.Step(1.0 / 60);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"Aim", "Ball"}));
}

// A behaviour added by a hook joins at its place once the list is done: the hooks already due in
// that frame all run once, and from its first frame the newcomer takes its place by its key.
TEST_F(ExecutionOrder, BehavioursAddedDuringAHookJoinAtTheirPlace) {
    struct Spawner : Ball {
        std::function<void()> spawn;
        void Update() override {
            Ball::Update();
            if (spawn) std::exchange(spawn, nullptr)();
        }
    };
    Make<Aim>("Aim1");
    auto* spawner = s.CreateObject("Spawner")->AddComponent<Spawner>();
    spawner->out = &out;
    Make<Score>("Score");
    e.Step(1.0 / 60);
    spawner->spawn = [&] { Make<Aim>("Aim2"); };
    out.clear();
    e.Step(1.0 / 60);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"Aim1", "Spawner", "Score"}));
    out.clear();
    e.Step(1.0 / 60);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"Aim1", "Aim2", "Spawner", "Score"}));
    // Destroyed before it ever joined: nothing is left of it.
    spawner->spawn = [&] { s.DestroyImmediate(Make<Aim>("Aim3")); };
    e.Step(1.0 / 60);
    out.clear();
    e.Step(1.0 / 60);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"Aim1", "Aim2", "Spawner", "Score"}));
}

}  // namespace
