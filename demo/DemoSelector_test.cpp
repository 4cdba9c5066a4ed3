#include "demo/DemoSelector.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/math/Numbers.h"
#include "engine/ui/UI.h"

using namespace aula;
using namespace aula::testing;

namespace {

// A box, a 2D circle, a 2D circle in front of a box, and a UI panel in front of another box.
struct Selector : DemoScene {
    DemoSelector* selector;
    Selector() {
        selector = camara->gameObject().AddComponent<DemoSelector>();
        At("Caja", {2, 0, 0})->AddComponent<BoxCollider>();
        At("Ficha", {-2, 1, 0})->AddComponent<CircleCollider2D>();
        At("Tapada", {0, -3, 0})->AddComponent<BoxCollider>();
        At("Delante", {0, -3, -5})->AddComponent<CircleCollider2D>();
        At("Oculta", {-3.5f, -3.5f, 0})->AddComponent<BoxCollider>();
        Object* panel = At("Panel", {150, 150, 0});  // pixels: over "Oculta"
        panel->AddComponent<RectTransform>();
        panel->AddComponent<Image>();
        Steps(1);
    }
    void Press(Vector2 p) {
        e.input().PointerPress(p);
        Steps(1);
        e.input().PointerRelease();
        Steps(1);
    }
};

struct Pick {
    Vector2 screen;
    const char* line;      // the one new log line, or null for none
    const char* elegido;   // afterwards
};

}  // namespace

TEST_F(Selector, PicksWhatThePointerPresses) {
    selector->elegido = "antes";
    const Pick picks[] = {
        {{700, 500}, "Elegido: Caja", "Caja"},
        {{300, 600}, "Elegido: Ficha", "Ficha"},
        {{500, 200}, "Elegido: Tapada", "Tapada"},  // 3D first, even behind a 2D collider
        {{900, 900}, "Nada elegido", ""},
        {{150, 150}, nullptr, ""},                  // the UI takes it: nothing said, nothing changed
        {{705, 495}, "Elegido: Caja", "Caja"},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(FormatFloat(p.screen.x) + ", " + FormatFloat(p.screen.y));
        size_t before = e.log().Lines().size();
        Press(p.screen);
        const auto& lines = e.log().Lines();
        if (p.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back().text, p.line);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
        EXPECT_EQ(selector->elegido, p.elegido);
    }
}

TEST_F(Selector, OnlyAPressPicks) {
    e.input().PointerMove({700, 500});
    Steps(3);
    e.input().PointerPress({700, 500});
    Steps(3);  // held: one pick
    e.input().PointerRelease();
    Steps(1);
    EXPECT_EQ(Logged("Elegido: Caja"), 1);
}

TEST_F(Selector, WithoutAMainCameraNothingIsPickedAndItSaysWhyOnce) {
    camara->gameObject().tag = "Untagged";
    Press({700, 500});
    Press({700, 500});
    EXPECT_EQ(Logged("Nada elegido"), 2);
    EXPECT_EQ(Logged("DemoSelector en 'Camara': no hay cámara principal"), 1);
}
