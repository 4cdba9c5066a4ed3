/*
 * Drives a simulated car through the input axes and checks the wheel settings, the running totals
 * and the log lines. The fixture joins the rig's wheels to the driver and lets the car settle, so
 * each test starts from rest. Log counts cover the whole run, so later expectations include lines
 * from earlier phases.
 */
#include "demo/DemoConductor.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/testing/CarRig.h"

using namespace aula;
using namespace aula::testing;

namespace {

// The car rig with its driver, settled on its springs.
struct Conductor : DemoScene {
    CarRig coche{s, {"DI", "DD", "TI", "TD"}};
    WheelCollider *di = coche.frontLeft, *dd = coche.frontRight, *ti = coche.rearLeft, *td = coche.rearRight;
    DemoConductor* conductor = coche.car->AddComponent<DemoConductor>();
    Conductor() {
        // The wheels are assigned before the first step runs.
        conductor->delanteraIzq = di;
        conductor->delanteraDer = dd;
        conductor->traseraIzq = ti;
        conductor->traseraDer = td;
        Seconds(1);
    }
    // Sets all three axes each time, so nothing is left over from an earlier call; the brake is
    // off unless asked for.
    void Ejes(float vertical, float horizontal, float salto = 0) {
        e.input().SetAxis("Vertical", vertical);
        e.input().SetAxis("Horizontal", horizontal);
        e.input().SetAxis("Jump", salto);
    }
};

// One case: the axis values put in, then the rear torque, front steering and brake torque expected
// on the wheels.
struct Mando {
    float vertical, horizontal, salto;
    float motor, giro, freno;
};

}  // namespace

TEST_F(Conductor, AxesSetTheWheels) {
    const Mando mandos[] = {
        {1, 0, 0, 400, 0, 0},
        {0.5f, -1, 0, 200, -30, 0},
        {0, 0.5f, 0, 0, 15, 0},
        {1, 0, 1, 0, 0, 2500},     // "Jump" brakes instead of driving
        {-1, 1, 0, 0, 30, 2500},   // backwards brakes: no reverse
        {0, 0, 0.2f, 0, 0, 2500},
    };
    for (const Mando& m : mandos) {
        SCOPED_TRACE(::testing::Message() << m.vertical << " " << m.horizontal << " " << m.salto);
        Ejes(m.vertical, m.horizontal, m.salto);
        // One fixed step is enough, since the wheels are set directly from the axes on each step.
        Steps(1);
        EXPECT_EQ(ti->motorTorque, m.motor);
        EXPECT_EQ(td->motorTorque, m.motor);
        EXPECT_EQ(di->motorTorque, 0);
        EXPECT_EQ(di->steerAngle, m.giro);
        EXPECT_EQ(dd->steerAngle, m.giro);
        EXPECT_EQ(ti->steerAngle, 0);
        for (auto* w : {di, dd, ti, td}) EXPECT_EQ(w->brakeTorque, m.freno);
    }
}

TEST_F(Conductor, SettlingIsNoDriving) {
    // Small bounds rather than zero, as the car may shift a little while its springs settle.
    EXPECT_LT(conductor->distancia, 0.05f);
    EXPECT_LT(conductor->giro, 0.1f);
    EXPECT_EQ(Logged("Detenido"), 0);
}

TEST_F(Conductor, DrivesTurnsAndStops) {
    Ejes(1, 0);
    Seconds(3);
    EXPECT_GT(conductor->distancia, 5);
    EXPECT_EQ(Logged("Recorrido: 5 m"), 1);
    EXPECT_EQ(Logged("Giro: 45° a la derecha") + Logged("Giro: 45° a la izquierda"), 0);
    // The car has driven straight along z so far, so its ground speed is nearly the z part of its
    // velocity.
    EXPECT_NEAR(conductor->velocidad, conductor->GetComponent<Rigidbody>()->velocity().z, 0.05f);

    Ejes(1, 1);
    Seconds(2);
    EXPECT_EQ(Logged("Giro: 45° a la derecha"), 1);
    EXPECT_GT(conductor->transform().position().x, 1);  // to the right of where it started

    Ejes(0, 0, 1);
    Seconds(2);
    EXPECT_EQ(Logged("Detenido"), 1);
    // The same bound below which the driver takes a moving car as stopped.
    EXPECT_LT(conductor->velocidad, 0.05f);
    float distancia = conductor->distancia;
    // A further second at rest must add neither distance nor a second stop line.
    Seconds(1);
    EXPECT_NEAR(conductor->distancia, distancia, 0.01f);
    EXPECT_EQ(Logged("Detenido"), 1);  // once a stop

    // Off again, then stopped by pulling back.
    Ejes(1, -1);
    float giro = conductor->giro;
    // Marks the end of the log so far, because the earlier right turn already left a line that
    // must not be counted below.
    size_t desde = e.log().Lines().size();
    Seconds(3);
    EXPECT_GT(conductor->giro, giro + 45);  // either way counts
    int izquierda = 0, derecha = 0;
    for (size_t i = desde; i < e.log().Lines().size(); ++i) {
        const std::string& line = e.log().Lines()[i].text;
        // A matching line adds one, as true converts to 1.
        izquierda += line.starts_with("Giro: ") && line.ends_with("° a la izquierda");
        derecha += line.ends_with("° a la derecha");
    }
    EXPECT_GE(izquierda, 1);
    EXPECT_EQ(derecha, 0);
    Ejes(-1, 0);
    Seconds(3);
    // Two in total: the earlier stop and this one.
    EXPECT_EQ(Logged("Detenido"), 2);
}

TEST_F(Conductor, EachTramoSaysItsMetres) {
    conductor->tramo = 2;
    Ejes(1, 0);
    Seconds(3);
    // Rounded down to whole stretches: 9.3 metres gives 4, so 2, 4, 6 and 8 m must each appear
    // once and 10 m not at all.
    int tramos = static_cast<int>(conductor->distancia / 2);
    ASSERT_GE(tramos, 3);
    for (int i = 1; i <= tramos; ++i) EXPECT_EQ(Logged("Recorrido: " + std::to_string(2 * i) + " m"), 1) << i;
    EXPECT_EQ(Logged("Recorrido: " + std::to_string(2 * (tramos + 1)) + " m"), 0);
}

TEST_F(Conductor, AMissingWheelIsReportedOnceAndTheOthersStillWork) {
    Object* otro = At("Otro", {20, 0.6f, 0});
    otro->AddComponent<Rigidbody>()->mass = 1000;
    auto* c = otro->AddComponent<DemoConductor>();
    // Three of the four wheels stay empty, yet one warning is expected.
    c->traseraIzq = ti;
    Ejes(1, 0);
    Steps(3);
    EXPECT_EQ(Logged("DemoConductor en 'Otro': le falta una rueda"), 1);
    EXPECT_EQ(ti->motorTorque, 400);
}
