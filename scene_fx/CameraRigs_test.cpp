// The camera rigs: the joystick and mouse looks, the camera switch and the intro camera.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "scene_fx/CameraInicial.h"
#include "scene_fx/ControL_Cam.h"
#include "scene_fx/Fps_camera.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class CameraRigs : public aula::testing::ShellFixture {
protected:
    // Counts the warnings of the whole engine so far, not those of one component.
    int Warnings() { return static_cast<int>(engine.log().Count(LogLevel::Warning)); }
};

TEST_F(CameraRigs, FullJoystickUpPitchesByPointEightDegreesAFrame) {
    struct Case {
        int fps, frames;
        float pitch;
    };
    // The pitch step is 0.8 degrees a frame whatever the frame's length: 60 frames give 48 and 30
    // give 24, though both runs last one second. A turn scaled by elapsed time would reach the
    // same angle in both.
    for (Case c : {Case{60, 1, 0.8f}, Case{60, 60, 48}, Case{30, 30, 24}}) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.fps));
        Object* rig = Make("Camara");
        auto* stick = Make("Joystick")->AddComponent<Joystick>();
        stick->SetDeflection(0, 1);
        auto* look = rig->AddComponent<Fps_camera>();
        look->joystick = stick;
        for (int i = 0; i < c.frames; ++i) engine.Step(1.0 / c.fps);
        EXPECT_NEAR(rig->transform.eulerAngles().x, c.pitch, 0.01);
        EXPECT_NEAR(rig->transform.eulerAngles().y, 0, 0.01);
        EXPECT_FLOAT_EQ(look->joystickY, 1);
        EXPECT_FLOAT_EQ(look->joystickX, 0);
        // The cases share one scene, so this rig is switched off before the next case runs its
        // frames.
        rig->SetActive(false);
    }
}

// The turn adds to the angles already there: 5 frames x speed 2 x deflection -0.5 is -5, so yaw
// goes from 20 to 15. A rotation rebuilt from pitch and yaw alone would lose the roll of 30.
TEST_F(CameraRigs, JoystickTurnsYawAndKeepsRoll) {
    Object* rig = Make("Camara");
    rig->transform.SetEulerAngles({10, 20, 30});
    auto* stick = Make("Joystick")->AddComponent<Joystick>();
    stick->SetDeflection(-0.5f, 0);
    auto* look = rig->AddComponent<Fps_camera>();
    look->joystick = stick;
    look->speedRotate = 2;
    Frames(5);
    EXPECT_NEAR(rig->transform.eulerAngles().x, 10, 0.01);
    EXPECT_NEAR(rig->transform.eulerAngles().y, 15, 0.01);
    EXPECT_NEAR(rig->transform.eulerAngles().z, 30, 0.01);
}

TEST_F(CameraRigs, WithoutJoystickTheRigSaysSoOnceAndStaysStill) {
    Object* rig = Make("Camara");
    rig->AddComponent<Fps_camera>();
    Frames(30);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(LastLog(), "Fps_camera on 'Camara': no joystick is set; it does not turn");
    EXPECT_EQ(rig->transform.eulerAngles(), Vector3::Zero());
}

// Horizontal mouse movement gives yaw and vertical gives pitch: 0.75 x 2 = 1.5 about y, 0.25 x 2 =
// 0.5 about x. The readings differ so that a swap would show.
TEST_F(CameraRigs, MouseLookTurnsThePlayerByTheCrossedAxes) {
    Object* body = Make("Jugador");
    auto* look = Make("Camara")->AddComponent<Fps_camera>();
    look->Player = body;
    look->mouseSensivity = 2;
    look->joystick = Make("Joystick")->AddComponent<Joystick>();
    engine.input().SetAxis("Mouse X", 0.75f);
    engine.input().SetAxis("Mouse Y", 0.25f);
    look->RotateCamera();
    EXPECT_NEAR(body->transform.eulerAngles().x, 0.5, 0.01);
    EXPECT_NEAR(body->transform.eulerAngles().y, 1.5, 0.01);
    EXPECT_FLOAT_EQ(look->mouseY, 0.75f);  // "Mouse X"
    EXPECT_FLOAT_EQ(look->mouseX, 0.25f);  // "Mouse Y"
}

TEST_F(CameraRigs, MouseLookWithoutPlayerSaysSoOnce) {
    auto* look = Make("Camara")->AddComponent<Fps_camera>();
    // With a joystick set, the missing Player is what the single warning has to be about.
    look->joystick = Make("Joystick")->AddComponent<Joystick>();
    for (int i = 0; i < 3; ++i) look->RotateCamera();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(LastLog(), "Fps_camera on 'Camara': no Player is set; it does not turn");
}

// The stick's horizontal part maps to world x and its vertical part to world z, so (0, -1) faces
// (0, 0, -1). A zero deflection has no direction to face, hence the kept heading.
TEST_F(CameraRigs, JoystickQSFacesTheDeflectionUnlessAtRest) {
    Object* rig = Make("Camara");
    auto* stick = Make("Joystick")->AddComponent<Joystick>();
    auto* look = rig->AddComponent<Fps_camera>();
    look->joystick = stick;
    look->speedRotate = 0;
    stick->SetDeflection(1, 0);
    look->JoystickQS();
    EXPECT_EQ(rig->transform.forward(), Vector3::Right());
    stick->SetDeflection(0, 0);
    look->JoystickQS();
    EXPECT_EQ(rig->transform.forward(), Vector3::Right());  // at rest: left as it was
    stick->SetDeflection(0, -1);
    look->JoystickQS();
    EXPECT_EQ(rig->transform.forward(), Vector3(0, 0, -1));
}

class CameraSwitch : public CameraRigs {
protected:
    ControL_Cam* Rig(int active) {
        auto* rig = Make("Camaras")->AddComponent<ControL_Cam>();
        for (int i = 0; i < 3; ++i) rig->cameras.push_back(Make("Camara" + std::to_string(i)));
        rig->CamaraActiva = active;
        return rig;
    }
    // One digit per entry in list order, "1" for a camera that is on; an empty entry reads as "0".
    std::string Shown(const ControL_Cam& rig) {
        std::string out;
        for (auto& c : rig.cameras) out += c && c->activeSelf() ? "1" : "0";
        return out;
    }
};

TEST_F(CameraSwitch, StepsToTheNextCameraAndRoundToTheFirst) {
    struct Case {
        int from, to;
        const char* shown;
    };
    // With three cameras, 2 steps to 3, which equals the count and wraps to 0; a starting 3 is not
    // stepped but wraps the same way. 5 is neither stepped nor wrapped and matches no entry, so
    // all three are hidden.
    for (Case c : {Case{2, 0, "100"}, Case{0, 1, "010"}, Case{1, 2, "001"}, Case{5, 5, "000"}, Case{3, 0, "100"}}) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        ControL_Cam* rig = Rig(c.from);
        rig->CambioCamara();
        EXPECT_EQ(rig->CamaraActiva, c.to);
        EXPECT_EQ(Shown(*rig), c.shown);
    }
}

TEST_F(CameraSwitch, TheFKeySwitchesOncePerPress) {
    ControL_Cam* rig = Rig(0);
    Frames(1);
    engine.input().PressKey("F");
    // Three frames tell one switch from one per frame: repeated switching would go 0, 1, 2 and
    // back to 0.
    Frames(3);
    EXPECT_EQ(rig->CamaraActiva, 1);
    EXPECT_EQ(Shown(*rig), "010");
}

TEST_F(CameraSwitch, EmptyEntriesAreSkipped) {
    ControL_Cam* rig = Rig(0);
    Object* gone = rig->cameras[1].Get();
    // The list keeps its length when a camera is destroyed; the entry just tests as empty. With
    // the null added next the count is 4, so index 2 is still followed by 3, not by 0.
    scene->DestroyImmediate(gone);
    rig->cameras.push_back(nullptr);
    // Empty entries are skipped when showing, not when stepping, so for this one step no camera is
    // on.
    rig->CambioCamara();  // to 1, an empty entry
    EXPECT_EQ(rig->CamaraActiva, 1);
    EXPECT_FALSE(rig->cameras[0]->activeSelf());
    EXPECT_FALSE(rig->cameras[2]->activeSelf());
    rig->CambioCamara();
    EXPECT_EQ(rig->CamaraActiva, 2);
    EXPECT_TRUE(rig->cameras[2]->activeSelf());
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

TEST_F(CameraRigs, ActivarElementosShowsTheGameAndHidesTheIntroCamera) {
    auto* intro = Make("CamaraIntro")->AddComponent<CameraInicial>();
    std::vector<Object*> elements;
    for (const char* name : {"Personaje", "Canvas", "Enemigos", "Numeros"}) {
        elements.push_back(Make(name));
        // Starts hidden, so the checks below prove that the call switched it on.
        elements.back()->SetActive(false);
    }
    intro->personaje = elements[0];
    intro->canvas = elements[1];
    intro->enemies = elements[2];
    intro->numeros = elements[3];
    intro->ActivarElementos();
    for (Object* o : elements) EXPECT_TRUE(o->activeSelf()) << o->name;
    EXPECT_FALSE(intro->gameObject().activeSelf());
}

TEST_F(CameraRigs, AnUnsetElementIsPassedOverAndTheIntroStillEnds) {
    auto* intro = Make("CamaraIntro")->AddComponent<CameraInicial>();
    Object* canvas = Make("Canvas");
    canvas->SetActive(false);
    intro->canvas = canvas;
    intro->ActivarElementos();
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(intro->gameObject().activeSelf());
    // Three of the four references are unset, one warning each; numeros is handled last, so its
    // line ends the log.
    EXPECT_EQ(Warnings(), 3);
    EXPECT_EQ(LastLog(), "CameraInicial on 'CamaraIntro': numeros is not set; nothing to show");
}

}  // namespace
