#include "demo/DemoCamaraMando.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/core/Scene.h"

using namespace aula;
using namespace aula::testing;

namespace {

// The fixture's camera, tilted 10 degrees down and turned 20 to the right, on a joystick.
struct Mando : DemoScene {
    DemoCamaraMando* mando;
    Joystick* palanca;
    Mando() {
        camara->transform().SetLocalEulerAngles({10, 20, 0});
        palanca = At("Palanca", {0, 0, 0})->AddComponent<Joystick>();
        mando = camara->gameObject().AddComponent<DemoCamaraMando>();
        mando->mando = palanca;
        mando->velocidad = 30;
        mando->inclinacion = 30;
        Steps(1);
    }
    void Expect(Vector3 euler) {
        Vector3 e = camara->transform().localEulerAngles();
        EXPECT_NEAR(e.x, euler.x, 0.01f);
        EXPECT_NEAR(e.y, euler.y, 0.01f);
        EXPECT_NEAR(e.z, euler.z, 0.01f);
    }
};

}  // namespace

TEST_F(Mando, TurnsAndTiltsFromTheSceneSPoseAsDeflected) {
    struct Step {
        float h, v, seconds;
        Vector3 euler;
    };
    const Step steps[] = {
        {1, 0, 1, {10, 50, 0}},      // 30 degrees a second to the right
        {0, 0, 2, {10, 50, 0}},      // at rest it stays
        {-0.5f, 0, 2, {10, 20, 0}},  // half deflection, half the speed
        {0, 1, 0.5f, {355, 20, 0}},  // up 15: 10 down becomes 5 up
        {0, 1, 2, {340, 20, 0}},     // at most 30 up
        {0, -1, 3, {40, 20, 0}},     // and at most 30 down
        {-1, 0, 2, {40, 320, 0}},    // past the start to the left
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        palanca->SetDeflection(s.h, s.v);
        Seconds(s.seconds);
        Expect(s.euler);
    }
}

TEST_F(Mando, WithoutAJoystickItStaysPut) {
    mando->mando.Reset();
    Seconds(1);
    Expect({10, 20, 0});
}

TEST_F(Mando, ManyWholeTurnsKeepTheAngleClose) {
    palanca->SetDeflection(1, 0);
    Seconds(120);  // ten whole turns, in 6000 steps of 0.6 degrees
    EXPECT_NEAR(camara->transform().localEulerAngles().y, 20, 0.05f);
    EXPECT_LT(std::abs(mando->giro), 360);
}
