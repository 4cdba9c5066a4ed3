#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {
struct Probe : Behaviour {
    explicit Probe(std::vector<std::string>* o) : out(o) {}
    std::vector<std::string>* out;
    void Awake() override { out->push_back(gameObject().name + ".Awake"); }
    void OnEnable() override { out->push_back(gameObject().name + ".OnEnable"); }
    void Start() override { out->push_back(gameObject().name + ".Start"); }
    void Update() override { out->push_back(gameObject().name + ".Update"); }
    void OnDisable() override { out->push_back(gameObject().name + ".OnDisable"); }
    void OnDestroy() override { out->push_back(gameObject().name + ".OnDestroy"); }
};
}  // namespace

TEST(Core, LifecycleOrder) {
    Engine e(Registry::Builtin());
    Scene& s = e.NewScene();
    std::vector<std::string> log;
    Object* a = s.CreateObject("A");
    a->AddComponent<Probe>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    e.Step(0.016);
    EXPECT_EQ(log.back(), "A.Update");
    a->SetActive(false);
    EXPECT_EQ(log.back(), "A.OnDisable");
}
