#include "demo/DemoSensor.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/physics/Rigidbody.h"

using namespace aula;
using namespace aula::testing;

namespace {

// A trigger box on a floor, and a ball dropped into it.
struct Sensor : DemoScene {
    DemoSensor* sensor;
    Rigidbody* bola;
    Sensor() {
        At("Suelo", {0, -0.5f, 0})->AddComponent<BoxCollider>()->size = {20, 1, 20};
        Object* meta = At("Meta", {0, 1, 0});
        auto* zona = meta->AddComponent<BoxCollider>();
        zona->size = {2, 2, 2};
        zona->isTrigger = true;
        sensor = meta->AddComponent<DemoSensor>();
        Object* b = At("Bola", {0, 1.5f, 0});
        b->AddComponent<SphereCollider>()->radius = 0.5f;
        bola = b->AddComponent<Rigidbody>();
    }
};

}  // namespace

TEST_F(Sensor, SaysWhoEntersCountsStaysAndSaysOnceWhenItRests) {
    Steps(1);
    EXPECT_EQ(Logged("Entró: Bola"), 1);
    EXPECT_EQ(sensor->dentro, 1);
    EXPECT_EQ(sensor->estancias, 1);  // the stay of the step of the enter
    Steps(9);
    EXPECT_EQ(sensor->estancias, 10);  // one a physics step
    // Still falling onto the floor: not at rest yet.
    EXPECT_EQ(Logged("Reposa: Bola"), 0);
    Seconds(2);
    EXPECT_EQ(Logged("Reposa: Bola"), 1);
    Seconds(1);
    EXPECT_EQ(Logged("Reposa: Bola"), 1);  // once while it stays still
    EXPECT_EQ(Logged("Entró: Bola"), 1);

    // Pushed, it moves; still again, it rests again.
    bola->SetVelocity({0.5f, 0, 0});
    Steps(1);
    bola->SetVelocity({});
    bola->SetAngularVelocity({});
    Seconds(1.5f);
    EXPECT_EQ(Logged("Reposa: Bola"), 2);

    bola->SetPosition({5, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(Logged("Salió: Bola"), 1);
    EXPECT_EQ(sensor->dentro, 0);
    int estancias = sensor->estancias;
    Steps(5);
    EXPECT_EQ(sensor->estancias, estancias);
}

TEST_F(Sensor, RestNeedsTheWholeWait) {
    sensor->espera = 10;
    Seconds(5);
    EXPECT_EQ(Logged("Entró: Bola"), 1);
    EXPECT_EQ(Logged("Reposa: Bola"), 0);
}

TEST_F(Sensor, AKinematicVisitorNeverRests) {
    bola->isKinematic = true;
    Seconds(2);
    EXPECT_EQ(Logged("Entró: Bola"), 1);
    EXPECT_EQ(Logged("Reposa: Bola"), 0);
}
