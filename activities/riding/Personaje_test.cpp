// The number-sequence character: walking and looking with the on-screen sticks, the return to
// the start on leaving the dome, and the look ray that names the number in view.
#include "activities/choice/BotonSeleccionar.h"
#include "activities/riding/Personaje.h"
#include "activities/riding/RayCasterPersonaje.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/testing/ShellFixture.h"
#include "engine/input/Input.h"

using namespace aula;
using Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA::Personaje;
using Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA::RayCasterPersonaje;

namespace {

// The character hangs under the dome object, because its start and its walk are measured in local
// coordinates. Gravity is off, so the sticks alone move it unless a test turns gravity on.
class PersonajeTest : public aula::testing::ShellFixture {
protected:
    Object* domo = nullptr;
    Object* personaje = nullptr;
    Personaje* andar = nullptr;
    Object* camara = nullptr;
    Rigidbody* cuerpo = nullptr;

    PersonajeTest() {
        domo = Make("Domo");
        personaje = Make("Personaje", domo);
        personaje->transform.SetLocalPosition({1, 1, 2});
        cuerpo = personaje->AddComponent<Rigidbody>();
        cuerpo->useGravity = false;
        personaje->AddComponent<CapsuleCollider>();
        andar = personaje->AddComponent<Personaje>();
        // These are amounts per frame at full stick: 3 degrees of turn, 2 degrees of tilt and 0.05
        // units of walk. The expected values in the tests are multiples of them.
        andar->horizontalSpeed = 3;
        andar->verticalSpeed = 2;
        andar->velocidadDesplazamiento = 0.05f;
        camara = Make("Camara", personaje);
        andar->FPSCamera = camara->AddComponent<Camera>();
    }
    OnScreenAxes& Axes() { return OnScreenAxes::In(*scene); }
    // Hands the handler a collision made by hand, carrying just the object, so a contact can end
    // without any physics behind it.
    void LeaveContactWith(Object* o) {
        Collision c;
        c.gameObject = o;
        andar->OnCollisionExit(c);
    }
};

TEST_F(PersonajeTest, TheDefaultAxesAreTheTwoOnScreenSticks) {
    EXPECT_EQ(andar->horizontalAxis, "Horizontal");
    EXPECT_EQ(andar->verticalAxis, "Vertical");
    EXPECT_EQ(andar->horizontalAxis2, "Horizontal2");
    EXPECT_EQ(andar->verticalAxis2, "Vertical2");
    // The device axes of the same names do nothing.
    engine.input().SetAxis("Horizontal", 1);
    engine.input().SetAxis("Vertical2", 1);
    Frames(3);
    EXPECT_EQ(personaje->transform.localPosition(), Vector3(1, 1, 2));
    EXPECT_NEAR(personaje->transform.eulerAngles().y, 0, 1e-4);
}

TEST_F(PersonajeTest, TheSticksTurnTiltAndWalkByFrame) {
    Frames(1);
    Axes().SetAxis("Horizontal", 1);
    Axes().SetAxis("Vertical", 0.5f);
    Frames(10);
    // 10 frames at 1 * 3 degrees.
    EXPECT_NEAR(personaje->transform.eulerAngles().y, 30, 1e-3);
    // The pitch of -10 degrees reads as 350, since Euler angles come back in [0, 360).
    EXPECT_NEAR(camara->transform.localEulerAngles().x, 350, 1e-3);  // looking up: -(0.5 * 2) a frame
    // The look sticks are released first, so the heading stays at 30 degrees while the walk is
    // measured.
    Axes().SetAxis("Horizontal", 0);
    Axes().SetAxis("Vertical", 0);
    Axes().SetAxis("Vertical2", 1);
    Axes().SetAxis("Horizontal2", -1);
    Frames(10);
    // Half a unit forward and half a unit left, in its own space (turned 30 degrees).
    Vector3 esperado = Vector3(1, 1, 2) + personaje->transform.TransformDirection({-0.5f, 0, 0.5f});
    // Compared by distance, because ten float steps along a turned axis do not add up to exactly
    // half a unit.
    EXPECT_LT((personaje->transform.localPosition() - esperado).Magnitude(), 1e-4);
}

TEST_F(PersonajeTest, TheTiltHasNoLimit) {
    andar->verticalSpeed = 10;
    Frames(1);
    Axes().SetAxis("Vertical", 1);
    Frames(12);  // 120 degrees up: over the top
    // At 120 degrees up, forward is about (0, 0.87, -0.5). A tilt stopped at 90 degrees would
    // leave z at about 0, so the two signs together show that it went over.
    Vector3 mira = camara->transform.forward();
    EXPECT_LT(mira.z, 0);  // facing backwards, upside down
    EXPECT_GT(mira.y, 0);
}

TEST_F(PersonajeTest, LeavingTheDomePutsItBackAtItsStartFacingAsItFacesWithItsVelocityKept) {
    Frames(1);
    Axes().SetAxis("Horizontal", 1);
    Axes().SetAxis("Vertical2", 1);
    // Five frames turn it 15 degrees and walk it 0.25 units, so place and heading both differ from
    // the start before the contact ends.
    Frames(5);
    // Set after the last frame, so no physics step can move the body or change this velocity
    // before it is compared.
    cuerpo->SetVelocity({0, 0, 2});
    Quaternion giro = personaje->transform.rotation();
    Object* pared = Make("Pared");
    LeaveContactWith(pared);  // not the dome
    EXPECT_NE(personaje->transform.localPosition(), Vector3(1, 1, 2));
    // The same object is used again with nothing but its tag changed, which shows that the tag
    // decides.
    pared->tag = "dome";
    LeaveContactWith(pared);
    EXPECT_EQ(personaje->transform.localPosition(), Vector3(1, 1, 2));
    EXPECT_EQ(personaje->transform.rotation(), giro);
    EXPECT_EQ(cuerpo->velocity(), Vector3(0, 0, 2));
}

TEST_F(PersonajeTest, WalkingOffTheDomeFloorWithThePhysics) {
    cuerpo->useGravity = true;
    Object* suelo = Make("Suelo", domo);
    suelo->tag = "dome";
    suelo->transform.SetPosition({0, -0.5f, 0});
    // The floor spans -4 to 4 on x and z, with its top at y = 0.
    suelo->transform.SetLocalScale({8, 1, 8});
    suelo->AddComponent<BoxCollider>();
    personaje->transform.SetLocalPosition({0, 1, 0});
    // Keeps the capsule from tipping over, which would turn the direction it walks in.
    cuerpo->freezeRotationX = cuerpo->freezeRotationZ = true;
    // Gives the body time to settle on the floor before its resting place is read.
    Seconds(1);
    Vector3 inicio = personaje->transform.localPosition();
    // The return point becomes the settled place, so that coming back can be recognised by
    // comparing with inicio.
    andar->posicionOriginal = inicio;
    Axes().SetAxis("Vertical2", 1);  // 3 units a second: off the edge at 4
    float lejos = 0;
    bool devuelto = false;
    // The edge is about 80 frames away at 0.05 units a frame, so 200 leaves room for the fall and
    // the return. The stick stays held and the character walks off again at once, so its place is
    // looked at after every frame.
    for (int k = 0; k < 200 && !devuelto; ++k) {
        Frames(1);
        float z = personaje->transform.localPosition().z;
        lejos = std::max(lejos, z);
        // Having been past 3.5 is part of the condition, since the first frames of the walk are
        // also within 0.2 of the start.
        devuelto = lejos > 3.5f && std::abs(z - inicio.z) < 0.2f;
    }
    EXPECT_GT(lejos, 3.5f);
    EXPECT_TRUE(devuelto);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

TEST_F(PersonajeTest, WithoutACameraItSaysSoOnceAndStillTurnsAndWalks) {
    andar->FPSCamera = nullptr;
    Frames(1);
    Axes().SetAxis("Horizontal", 1);
    Axes().SetAxis("Vertical", 1);
    Axes().SetAxis("Vertical2", 1);
    Frames(4);
    // Four frames ran without a camera, yet there is one warning. The turn of 4 * 3 = 12 degrees
    // shows that the rest of the update went on.
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
    EXPECT_NEAR(personaje->transform.eulerAngles().y, 12, 1e-3);
    EXPECT_GT(personaje->transform.localPosition().z, 2);
}

// An eye at the origin and a select button that starts hidden, so a button found shown was shown
// by the ray.
class RayCasterTest : public aula::testing::ShellFixture {
protected:
    Object* ojo = nullptr;
    RayCasterPersonaje* mirar = nullptr;
    Object* boton = nullptr;
    BotonSeleccionar* seleccionar = nullptr;

    RayCasterTest() {
        ojo = Make("Ojo");
        mirar = ojo->AddComponent<RayCasterPersonaje>();
        mirar->range = 20;
        boton = Make("Seleccionar");
        seleccionar = boton->AddComponent<BotonSeleccionar>();
        mirar->botonSeleccionar = boton;
        boton->SetActive(false);
    }
    Object* Block(const std::string& name, const std::string& tag, Vector3 at) {
        Object* o = Make(name);
        o->tag = tag;
        o->transform.SetPosition(at);
        o->AddComponent<BoxCollider>();
        return o;
    }
    // Yaw 0 looks along +z, 90 along +x, 180 along -z and 270 along -x. The single frame lets
    // Update cast the ray in the new direction.
    void Look(float yaw) {
        ojo->transform.SetEulerAngles({0, yaw, 0});
        Frames(1);
    }
};

TEST_F(RayCasterTest, ANumberInViewShowsTheButtonAndNamesItAWallHidesItAndNothingClearsIt) {
    Block("Siete", "Numero", {0, 0, 5});
    Block("Muro", "Untagged", {5, 0, 0});
    Block("Lejos", "Numero", {0, 0, -30});
    struct Case {
        float yaw;
        bool shown;
        const char* numero;
    };
    const Case cases[] = {
        {0, true, "Siete"},     // a number in view
        {90, false, "Siete"},   // a wall: hidden, the name kept
        {0, true, "Siete"},
        {270, false, ""},       // nothing: hidden and cleared
        {180, false, ""},       // a number past the range is nothing
    };
    // The cases run in order on one scene and depend on each other: the second expects the name
    // the first one left, and the fourth can show a clearing only because the third put the name
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        Look(c.yaw);
        EXPECT_EQ(boton->activeSelf(), c.shown);
        EXPECT_EQ(seleccionar->numero, c.numero);
    }
}

TEST_F(RayCasterTest, ANumberBehindAWallIsNotInView) {
    Block("Tres", "Numero", {0, 0, 8});
    Block("Muro", "Untagged", {0, 0, 4});
    // The ray meets the wall at 4 before the number at 8, and nothing looks beyond the first hit.
    Look(0);
    EXPECT_FALSE(boton->activeSelf());
}

TEST_F(RayCasterTest, ASelectButtonWithoutBotonSeleccionarIsShownAndHiddenWithOneLine) {
    Object* otro = Make("OtroBoton");
    otro->SetActive(false);
    mirar->botonSeleccionar = otro;
    Block("Cinco", "Numero", {0, 0, 5});
    Look(0);
    EXPECT_TRUE(otro->activeSelf());
    Look(270);
    EXPECT_FALSE(otro->activeSelf());
    // The third look asks for the missing component once more, which must not add a second
    // warning.
    Look(0);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

}  // namespace
