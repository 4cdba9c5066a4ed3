// Static events of behaviour types live in their scene: per scene, keyed by type and name,
// cleared when the scene ends.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

struct Shooter : Behaviour {
    static constexpr StaticEvent<Shooter> OnHit{"OnHit"};
    static constexpr StaticEvent<Shooter, int> OnScore{"OnScore"};
};
struct Other : Behaviour {
    static constexpr StaticEvent<Other> OnHit{"OnHit"};
};

// Subscribes while enabled, as a listener of a type-wide event does.
struct Listener : Behaviour {
    std::vector<std::string>* out = nullptr;
    uint64_t id = 0;
    void OnEnable() override {
        id = Shooter::OnHit.In(scene()).Add(*this, [this] { out->push_back(gameObject().name); });
    }
    void OnDisable() override { Shooter::OnHit.In(scene()).Remove(id); }
};

TEST(StaticEvents, RaiseCallsTheSubscribersOfThisSceneInOrder) {
    Engine e1{Registry::Builtin()}, e2{Registry::Builtin()};
    Scene& a = e1.NewScene();
    Scene& b = e2.NewScene();
    std::vector<std::string> out;
    Shooter::OnHit.In(a).Add([&] { out.push_back("a1"); });
    Shooter::OnHit.In(a).Add([&] { out.push_back("a2"); });
    Other::OnHit.In(a).Add([&] { out.push_back("other"); });
    Shooter::OnScore.In(a).Add([&](int n) { out.push_back("score " + std::to_string(n)); });
    Shooter::OnHit.In(b).Add([&] { out.push_back("b"); });

    Shooter::OnHit.In(a).Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "a2"}));  // not the other scene's, not another type's
    Shooter::OnScore.In(a).Invoke(7);
    EXPECT_EQ(out.back(), "score 7");
    EXPECT_TRUE(Shooter::OnHit.In(b).HasSubscribers());
    EXPECT_FALSE(Other::OnHit.In(b).HasSubscribers());
}

TEST(StaticEvents, SubscribingAndLeavingDuringARaiseDoNotDisturbIt) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    auto& hit = Shooter::OnHit.In(s);
    std::vector<std::string> out;
    uint64_t second = 0;
    hit.Add([&] {
        out.push_back("first");
        hit.Remove(second);                                // leaves before its turn: not called
        hit.Add([&] { out.push_back("late"); });           // joins: called from the next raise
    });
    second = hit.Add([&] { out.push_back("second"); });
    hit.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    out.clear();
    hit.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "late"}));
}

TEST(StaticEvents, HandlersOfDestroyedOwnersAreDropped) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    std::vector<std::string> out;
    auto* l1 = s.CreateObject("L1")->AddComponent<Listener>();
    auto* l2 = s.CreateObject("L2")->AddComponent<Listener>();
    l1->out = l2->out = &out;
    l1->SetEnabled(false);
    l1->SetEnabled(true);  // subscribes with out set
    l2->SetEnabled(false);
    l2->SetEnabled(true);
    Shooter::OnHit.In(s).Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"L1", "L2"}));
    out.clear();
    l1->gameObject().SetActive(false);  // leaves in its disable hook
    Shooter::OnHit.In(s).Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"L2"}));
    out.clear();
    // A handler whose owner is destroyed is not called even if it never left.
    auto* owner = s.CreateObject("Owner");
    Shooter::OnHit.In(s).Add(*owner, [&] { out.push_back("owner"); });
    s.DestroyImmediate(owner);
    s.DestroyImmediate(&l2->gameObject());
    Shooter::OnHit.In(s).Invoke();
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Shooter::OnHit.In(s).HasSubscribers());
}

TEST(StaticEvents, TheSceneEndingClearsThem) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    // The handlers hold a token: once the scene has ended and let them go, only this one is left.
    auto token = std::make_shared<int>(0);
    Shooter::OnHit.In(s).Add([token] { ++*token; });
    Shooter::OnScore.In(s).Add([token](int) { ++*token; });
    EXPECT_EQ(token.use_count(), 3);
    // The next scene ends this one and starts with none.
    Scene& next = e.NewScene();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(Shooter::OnHit.In(next).HasSubscribers());
    Shooter::OnHit.In(next).Invoke();
    EXPECT_EQ(*token, 0);
}

}  // namespace
