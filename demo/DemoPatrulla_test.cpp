/*
 * Runs the patrol in simulated time and checks where the guard is and what was logged. Distances
 * and speed are chosen so that a leg takes 2 s and a rest 1 s, which lets the tests look at
 * moments well inside a state. The failure cases check that the object stays put.
 */
#include "demo/DemoPatrulla.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

using namespace aula;
using namespace aula::testing;

namespace {

// A guard at A (-2, 0.5, 0), B at (2, 0, 0): 4 m at 2 m/s, a second's rest at each.
struct Patrulla : DemoScene {
    DemoPatrulla* patrulla;
    NavMeshAgent* agente;
    Object* a;
    Object* b;
    Object* guardia;
    Patrulla() {
        a = At("A", {-2, 0, 0});
        b = At("B", {2, 0, 0});
        guardia = At("Guardia", {-2, 0.5f, 0});
        agente = guardia->AddComponent<NavMeshAgent>();
        agente->speed = 2;
        // Without slowing near the goal, 4 m at 2 m/s takes about 2 s.
        agente->autoBraking = false;
        patrulla = guardia->AddComponent<DemoPatrulla>();
        patrulla->puntoA = a;
        patrulla->puntoB = b;
    }
    Vector3 Donde() const { return guardia->transform.position(); }
};

}  // namespace

TEST_F(Patrulla, RestsAtEachPointThenWalksToTheOther) {
    Seconds(0.5f);
    EXPECT_EQ(Logged("Llegó a A"), 1);  // it starts there
    EXPECT_EQ(Donde(), Vector3(-2, 0.5f, 0));
    // At 2 s: the rest at A ended at about 1 s, so the guard is about halfway, near x = 0.
    Seconds(1.5f);
    EXPECT_TRUE(patrulla->haciaB);
    EXPECT_GT(Donde().x, -2);
    EXPECT_LT(Donde().x, 2);
    Seconds(1.5f);  // 3.5 s: at B since about 3 s
    EXPECT_EQ(Logged("Llegó a B"), 1);
    EXPECT_NEAR(Donde().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(Donde().y, 0.5f);  // its height stays
    // At 6.5 s: it left B at about 4 s and reached A at about 6 s. The arrivals are A, B, A, so 3.
    Seconds(3);
    EXPECT_EQ(Logged("Llegó a A"), 2);
    EXPECT_NEAR(Donde().x, -2, 1e-4f);
    EXPECT_EQ(patrulla->llegadas, 3);
}

TEST_F(Patrulla, WithoutAnAgentOrAPointItSaysSoAndStands) {
    struct Case {
        bool agente, puntoB;
        const char* line;
    };
    const Case cases[] = {{false, true, "DemoPatrulla en 'Otro': no tiene agente"},
                          {true, false, "DemoPatrulla en 'Otro': le falta un punto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Object* o = At("Otro", {5, 0, 0});
        NavMeshAgent* propio = c.agente ? o->AddComponent<NavMeshAgent>() : nullptr;
        auto* p = o->AddComponent<DemoPatrulla>();
        p->puntoA = a;
        if (c.puntoB) p->puntoB = b;
        Seconds(1);
        EXPECT_EQ(Logged(c.line), 1);
        EXPECT_FALSE(p->enabled());
        EXPECT_EQ(o->transform.position(), Vector3(5, 0, 0));
        if (propio) {
            // Start gave up before IrA, so the agent was never given a destination.
            EXPECT_FALSE(propio->hasPath());
        }
        // Clears the place for the next case, which uses the same name and position.
        s.Destroy(o);
        Steps(1);
    }
}

TEST_F(Patrulla, APointDestroyedWhileRestingLeavesItStanding) {
    Seconds(0.5f);  // resting at A, B next
    s.Destroy(b);
    // The rest ends at about 1 s and IrA turns to B, which is gone, so no destination is set and
    // Update returns early from then on.
    Seconds(2);
    EXPECT_EQ(Donde(), Vector3(-2, 0.5f, 0));
    EXPECT_EQ(e.log().Count(LogLevel::Error), 0);
}
