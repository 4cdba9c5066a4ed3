/*
 * Runs the copier in game time and by direct calls, checking how many copies live, where they
 * stand and what is logged. The fixture keeps the hidden template and its copies under one parent,
 * so tests find the copies by name among its children.
 */
#include "demo/DemoCopiador.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"

using namespace aula;
using namespace aula::testing;

namespace {

// A hidden box under "Copias" at (-6, 0.5, 1), and a copier of it with a sound and a label.
struct Copiador : DemoScene {
    DemoCopiador* copiador;
    Object* copias;
    Object* caja;
    AudioSource* sonido;
    Text* etiqueta;
    Copiador() {
        copias = At("Copias", {0, 0, 0});
        caja = At("Caja", {-6, 0.5f, 1}, copias);
        caja->SetActive(false);
        Object* o = At("Copiador", {0, 0, 0});
        auto clip = std::make_shared<AudioClip>();
        clip->length = 0.3f;
        sonido = o->AddComponent<AudioSource>();
        // Silent at the start, so that a playing sound can be put down to a copy being made.
        sonido->playOnAwake = false;
        sonido->clip = clip;
        copiador = o->AddComponent<DemoCopiador>();
        copiador->plantilla = caja;
        copiador->padre = copias;
        etiqueta = At("Etiqueta", {0, 0, 0})->AddComponent<Text>();
        copiador->etiqueta = etiqueta;
    }
    // The template is a child of the same parent, but its name lacks the "(Clone)" ending and so
    // it is left out.
    std::vector<Object*> Copias() const {
        std::vector<Object*> v;
        for (Object* o : copias->transform.children())
            if (o->name == "Caja(Clone)") v.push_back(o);
        return v;
    }
};

}  // namespace

TEST_F(Copiador, ACopyEverySecondEachGoneTwoSecondsLater) {
    struct Moment {
        float until;  // seconds of game time from the start
        size_t alive;
        int made;
    };
    // Copies appear at 1, 2, 3 and 4 seconds and live for two. At 3.5 the first has gone, leaving
    // those made at 2 and 3. Looking at half seconds keeps clear of the moments when copies come
    // and go.
    const Moment moments[] = {{0.5f, 0, 0}, {1.5f, 1, 1}, {2.5f, 2, 2}, {3.5f, 2, 3}, {4.5f, 2, 4}};
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.until);
        // Only the time since the previous moment is run, as the game's clock carries on between
        // rows.
        Seconds(m.until - now);
        now = m.until;
        EXPECT_EQ(Copias().size(), m.alive);
        EXPECT_EQ(copiador->hechas, m.made);
    }
    EXPECT_EQ(etiqueta->text, "Copias: 4");
    // The template itself stays as it was: hidden, where it was.
    EXPECT_FALSE(caja->Destroyed());
    EXPECT_FALSE(caja->activeSelf());
}

TEST_F(Copiador, CopiesAreActiveAndTakeTheirPlacesInTurn) {
    const float xs[] = {-6, -4.5f, -3, -6};  // three places, then the first again
    // No step runs between these calls, so all four copies stay alive and the newest is the last
    // child.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        copiador->Copiar();
        Object* nueva = copias->transform.children().back();
        EXPECT_EQ(nueva->name, "Caja(Clone)");
        EXPECT_TRUE(nueva->activeInHierarchy());
        EXPECT_EQ(nueva->transform.position(), Vector3(xs[i], 0.5f, 1));
    }
    EXPECT_TRUE(sonido->isPlaying());
}

TEST_F(Copiador, WithoutATemplateItSaysSoOnceAndMakesNothing) {
    copiador->plantilla.Reset();
    // Three intervals pass in this time, so the warning could have come three times.
    Seconds(3.5f);
    EXPECT_EQ(Logged("DemoCopiador en 'Copiador': no tiene plantilla"), 1);
    EXPECT_EQ(copiador->hechas, 0);
    EXPECT_TRUE(Copias().empty());
}

TEST_F(Copiador, ATemplateDestroyedOnTheWayLeavesTheCopiesAliveToTheirEnd) {
    // One copy exists by now, made at 1 second. The attempt at 2 seconds finds no template and
    // warns, while that copy lives on until 3.
    Seconds(1.5f);
    ASSERT_EQ(Copias().size(), 1u);
    s.Destroy(caja);
    Seconds(1);
    EXPECT_EQ(Copias().size(), 1u);  // no new one
    EXPECT_EQ(Logged("DemoCopiador en 'Copiador': no tiene plantilla"), 1);
    Seconds(1);
    EXPECT_TRUE(Copias().empty());
}

// A zero interval turns off the timer alone; a direct call still makes a copy.
TEST_F(Copiador, NoIntervalMakesNoCopiesByItself) {
    copiador->intervalo = 0;
    Seconds(2);
    EXPECT_EQ(copiador->hechas, 0);
    copiador->Copiar();
    EXPECT_EQ(copiador->hechas, 1);
}
