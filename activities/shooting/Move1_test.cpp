// The joystick aim: it turns its object and points the beam along its view when nothing is hit.
#include <gtest/gtest.h>

#include "activities/shooting/Laser.h"
#include "activities/shooting/Move1.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;
using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Laser;

namespace {

// Puts the line, the Laser and Move1 on one object, because Move1 looks for its Laser on itself;
// the joystick stands on an object of its own.
class Move1Test : public aula::testing::ShellFixture {
protected:
    void SetUp() override {
        // Move1 casts its ray through the physics world in each Update, so the system is there
        // before a frame runs.
        scene->System<PhysicsWorld>();
        rig = Make("Mira");
        line = rig->AddComponent<LineRenderer>();
        rig->AddComponent<Laser>()->StartPoint = Make("Inicio", rig);
        move = rig->AddComponent<Move1>();
        stick = Make("Joystick")->AddComponent<Joystick>();
        move->joystick = stick;
    }
    Object* rig = nullptr;
    LineRenderer* line = nullptr;
    Move1* move = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(Move1Test, TheJoystickPitchesAgainstItsVerticalAndYawsWithItsHorizontal) {
    stick->SetDeflection(0.5f, 1);
    Frames(10);
    // Ten frames of 0.8 * 1 turn x by -8, read back as 352; ten of 0.8 * 0.5 turn y by 4.
    EXPECT_NEAR(rig->transform.eulerAngles().x, 352, 0.01);  // -8
    EXPECT_NEAR(rig->transform.eulerAngles().y, 4, 0.01);
    EXPECT_FLOAT_EQ(move->joystickY, 1);
    EXPECT_FLOAT_EQ(move->joystickX, 0.5f);
}

TEST_F(Move1Test, WithNothingAheadTheBeamPointsAThousandUnitsAlongItsView) {
    rig->transform.SetPosition({5, 1, 0});
    Frames(1);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 1000));  // from the world origin, not from the aim
    Object* wall = Make("Pared");
    wall->transform.SetPosition({5, 1, 10});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    // Cleared by hand so that a redraw would show as (0, 0, 1000) again.
    line->SetPosition(1, Vector3::Zero());
    Frames(1);
    EXPECT_EQ(line->GetPosition(1), Vector3::Zero());  // a hit leaves the beam alone
}

TEST_F(Move1Test, WithoutJoystickItSaysSoOnce) {
    move->joystick = nullptr;
    Frames(20);
    // told_ stays set after the first frame, so twenty frames give one line.
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(LastLog(), "Move1 on 'Mira': no joystick is set; it does not turn");
}

}  // namespace
