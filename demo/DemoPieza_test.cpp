/*
 * Drags a piece over a slot with simulated pointer input and reads the label, the state and the
 * log. Screen x 500 is world x 0, so a pixel x maps to (x - 500) / 100. The fixture's first step
 * takes an initial measure of 4, which later tests use to tell whether anything was measured
 * again.
 */
#include "demo/DemoPieza.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/UI.h"

using namespace aula;
using namespace aula::testing;

namespace {

// A 2 x 2 piece at (-3, 0) and a 2 x 2 slot at (3, 0): a gap of 4; 100 pixels a unit.
struct Pieza : DemoScene {
    DemoPieza* pieza;
    Text* etiqueta;
    Pieza() {
        Object* o = At("Pieza", {-3, 0, 0});
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        // A kinematic body is not pulled by gravity, so just the drag moves the piece.
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        pieza = o->AddComponent<DemoPieza>();
        Object* ranura = At("Ranura", {3, 0, 0});
        auto* hueco = ranura->AddComponent<BoxCollider2D>();
        hueco->size = {2, 2};
        // A trigger does not push back, so the piece can overlap the slot.
        hueco->isTrigger = true;
        pieza->ranura = hueco;
        Object* label = At("Etiqueta", {500, 900, 0});
        label->AddComponent<RectTransform>();
        etiqueta = label->AddComponent<Text>();
        // Keeps the label from catching the pointer in place of the piece.
        etiqueta->raycastTarget = false;
        pieza->etiqueta = etiqueta;
        Steps(1);
    }
    void Frame() { e.Step(1.0 / 60); }
};

}  // namespace

TEST_F(Pieza, ShowsTheGapThenTheOverlapWhileDraggedAndSaysEncajaOnce) {
    EXPECT_EQ(etiqueta->text, "Distancia: 4");
    // Grabbed 30 px right of its centre: it keeps that hold, it does not jump.
    e.input().PointerPress({230, 500});
    Frame();
    EXPECT_EQ(pieza->transform().position(), Vector3(-3, 0, 0));
    struct Step {
        float x;
        const char* text;
        bool encaja;
    };
    // The hold is -0.3, so pixel 430 puts the centre at -0.7 - 0.3 = -1 and the right edge at 0, 2
    // short of the slot's left edge at 2. Pixel 740 gives centre 2.1 and edge 3.1, an overlap of
    // 1.1.
    const Step steps[] = {
        {430, "Distancia: 2", false},
        {630, "Distancia: 0", false},     // touching
        {680, "Distancia: -0.5", false},
        {740, "Distancia: -1.1", true},   // deep enough (encaje 1)
        {830, "Distancia: -2", true},     // on the slot
        {920, "Distancia: -1.1", true},
        {1000, "Distancia: -0.3", false},  // coming out
        {900, "Distancia: -1.3", true},   // in again: a second "Encaja"
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        e.input().PointerMove({s.x, 500});
        Frame();
        EXPECT_EQ(etiqueta->text, s.text);
        EXPECT_EQ(pieza->encajada, s.encaja);
    }
    EXPECT_NEAR(pieza->transform().position().x, 3.7f, 1e-4f);
    // Once at pixel 740 and once at 900; the steps at 830 and 920 stay deep and add no line.
    EXPECT_EQ(Logged("Encaja"), 2);
    // Released, it stays where it was left.
    e.input().PointerRelease();
    Frame();
    e.input().PointerMove({100, 100});
    Frame();
    EXPECT_NEAR(pieza->transform().position().x, 3.7f, 1e-4f);
    EXPECT_NEAR(pieza->distancia, -1.3f, 1e-4f);
}

TEST_F(Pieza, APressElsewhereDoesNotMoveIt) {
    // This is world (-4, -4), off the piece, so the later move across the scene drags nothing.
    e.input().PointerPress({100, 100});
    Frame();
    e.input().PointerMove({700, 500});
    Frame();
    EXPECT_EQ(pieza->transform().position(), Vector3(-3, 0, 0));
    EXPECT_EQ(etiqueta->text, "Distancia: 4");
}

TEST_F(Pieza, WithoutASlotItSaysSoOnceAndShowsNothing) {
    pieza->ranura.Reset();
    // Wipes the "Distancia: 4" of the fixture's step, so any later write to the label would show.
    etiqueta->text = "";
    Steps(3);
    EXPECT_EQ(etiqueta->text, "");
    EXPECT_EQ(Logged("DemoPieza en 'Pieza': no tiene ranura"), 1);
}

TEST_F(Pieza, ASlotOutOfTheSimulationLeavesTheLastMeasure) {
    pieza->ranura->SetEnabled(false);
    e.input().PointerPress({200, 500});
    Frame();
    // The drag ends with the piece right on the slot, where a valid measure would read -2; the old
    // 4 must remain.
    e.input().PointerMove({800, 500});
    Frame();
    EXPECT_EQ(etiqueta->text, "Distancia: 4");
    EXPECT_EQ(pieza->distancia, 4);
}
