/*
 * Checks the marker by raising the controller's events by hand and looking at the figure, the
 * label and the log. The fixture builds target, figure and label, and its single step leaves the
 * marker subscribed and showing the lost state. Each test then starts from there.
 */
#include "demo/DemoMarcador.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/core/Scene.h"

using namespace aula;
using namespace aula::testing;

namespace {

// An image target with a figure on it and a label; the marker is set up before its object is
// first active, as a scene file sets its fields before its creation hook.
struct Marcador : DemoScene {
    ImageTargetController* controlador;
    DemoMarcador* marcador;
    Object* figura;
    Text* etiqueta;
    Marcador() {
        Object* o = At("Marcador", {0, 0, 0});
        // Keeps the object inactive while the marker is added and wired; otherwise Awake could run
        // with no controller and subscribe to nothing.
        o->SetActive(false);
        controlador = o->AddComponent<ImageTargetController>();
        figura = At("Figura", {0, 0.5f, 0}, o);
        etiqueta = At("Etiqueta", {0, 0, 0})->AddComponent<Text>();
        marcador = o->AddComponent<DemoMarcador>();
        marcador->controlador = controlador;
        marcador->figura = figura;
        marcador->etiqueta = etiqueta;
        o->SetActive(true);
        Steps(1);
    }
};

}  // namespace

TEST_F(Marcador, FoundShowsTheFigureAndLostHidesIt) {
    EXPECT_FALSE(figura->activeSelf());
    EXPECT_EQ(etiqueta->text, "Marcador: perdido");
    controlador->RaiseFound();
    EXPECT_TRUE(figura->activeSelf());
    EXPECT_EQ(etiqueta->text, "Marcador: visto");
    EXPECT_TRUE(marcador->visto);
    controlador->RaiseLost();
    EXPECT_FALSE(figura->activeSelf());
    EXPECT_EQ(etiqueta->text, "Marcador: perdido");
    // Found, lost, found: the loss in between leaves the count alone, so it ends at 2.
    controlador->RaiseFound();
    EXPECT_EQ(marcador->hallazgos, 2);
}

TEST_F(Marcador, LoadsAndUnloadsAreLoggedWithTheirSuccess) {
    controlador->RaiseLoad(true);
    controlador->RaiseLoad(false);
    controlador->RaiseUnload(true);
    controlador->RaiseUnload(false);
    // Two events with two outcomes give four different lines, so a count of 1 for each also shows
    // that no event logs another's line.
    for (const char* line : {"Marcador cargado", "Marcador sin cargar", "Marcador descargado", "Marcador sin descargar"})
        EXPECT_EQ(Logged(line), 1) << line;
}

TEST_F(Marcador, EventsAfterItIsDestroyedReachNothing) {
    // The controller stays alive with its listeners still attached; their Ref to the marker now
    // gives null, so the calls do nothing.
    s.Destroy(marcador);
    Steps(1);
    controlador->RaiseFound();
    controlador->RaiseLoad(true);
    EXPECT_FALSE(figura->activeSelf());
    EXPECT_EQ(etiqueta->text, "Marcador: perdido");
    EXPECT_EQ(Logged("Marcador cargado"), 0);
}

TEST_F(Marcador, WithoutAControllerItSaysSo) {
    Object* o = At("Suelto", {0, 0, 0});
    o->AddComponent<DemoMarcador>();
    Steps(1);
    EXPECT_EQ(Logged("DemoMarcador en 'Suelto': no tiene controlador"), 1);
}
