/*
 * Paints a tiny canvas and checks pixels, stored count and label together. Six pixels are enough
 * to cover a row change and the wrap back to the start. Most strokes are made by calling Pintar
 * directly, so these tests do not depend on clicks or colliders.
 */
#include "demo/DemoPintura.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/storage/Settings.h"

using namespace aula;
using namespace aula::testing;

namespace {

const Color kBlanco{1, 1, 1, 1}, kRojo{1, 0, 0, 1};

// A 3 x 2 white canvas on a renderer's material, painted red.
struct Pintura : DemoScene {
    DemoPintura* pintura;
    AssetRef<Texture2D> lienzo = std::make_shared<Texture2D>(3, 2, kBlanco);
    Text* etiqueta;
    Pintura() {
        Object* o = At("Lienzo", {0, 0, 0});
        auto material = std::make_shared<Material>();
        material->mainTexture = lienzo;
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        pintura = o->AddComponent<DemoPintura>();
        pintura->pincel = kRojo;
        etiqueta = At("Etiqueta", {0, 0, 0})->AddComponent<Text>();
        pintura->etiqueta = etiqueta;
    }
    // Counting over the whole canvas catches a stroke that paints more than its own pixel.
    int Rojos() const {
        int n = 0;
        for (int y = 0; y < lienzo->height; ++y)
            for (int x = 0; x < lienzo->width; ++x) n += lienzo->GetPixel(x, y) == kRojo;
        return n;
    }
};

}  // namespace

TEST_F(Pintura, EachStrokePaintsTheNextPixelRowByRowAndApplies) {
    Steps(1);
    EXPECT_EQ(etiqueta->text, "Trazos: 0");
    // Expected order on a canvas 3 wide: x runs 0 to 2 along row 0, then again along row 1.
    const int xs[] = {0, 1, 2, 0, 1, 2}, ys[] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lienzo->GetPixel(xs[i], ys[i]), kBlanco);
        pintura->Pintar();
        EXPECT_EQ(lienzo->GetPixel(xs[i], ys[i]), kRojo);
        EXPECT_EQ(Rojos(), i + 1);
        EXPECT_EQ(lienzo->applyCount, i + 1);
    }
    EXPECT_EQ(e.settings().GetInt("trazos"), 6);
    EXPECT_EQ(etiqueta->text, "Trazos: 6");
    // All painted: the next stroke starts again from the first pixel.
    lienzo->SetPixel(0, 0, kBlanco);
    // The stored 6 leaves remainder 0, so pixel (0, 0), whitened just above, turns red again and
    // the count goes back to 1.
    pintura->Pintar();
    EXPECT_EQ(lienzo->GetPixel(0, 0), kRojo);
    EXPECT_EQ(e.settings().GetInt("trazos"), 1);
}

TEST_F(Pintura, GoesOnFromTheStoredCountWhateverItIs) {
    struct Case {
        int stored;
        int x, y;  // the pixel painted
        int after;
    };
    // One count inside the canvas, one exactly full, one beyond it (13 % 6 = 1) and a negative
    // one, which is taken as 0.
    const Case cases[] = {{4, 1, 1, 5}, {6, 0, 0, 1}, {13, 1, 0, 2}, {-3, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Drops the stroke of the previous case, so that Rojos() counts this one alone.
        lienzo->pixels.clear();
        e.settings().SetInt("trazos", c.stored);
        // No step has run, so Start has not either; the stroke must take its position from the
        // settings.
        pintura->Pintar();
        EXPECT_EQ(lienzo->GetPixel(c.x, c.y), kRojo);
        EXPECT_EQ(Rojos(), 1);
        EXPECT_EQ(e.settings().GetInt("trazos"), c.after);
    }
}

TEST_F(Pintura, WithoutATextureItSaysSoOnce) {
    Object* o = At("Pared", {0, 0, 0});
    // Two ways to lack a canvas: a material without a texture here, and no renderer at all on the
    // object below.
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* sin = o->AddComponent<DemoPintura>();
    Object* otro = At("Nada", {0, 0, 0});
    auto* sinRenderer = otro->AddComponent<DemoPintura>();
    for (int i = 0; i < 3; ++i) sin->Pintar(), sinRenderer->Pintar();
    EXPECT_EQ(Logged("DemoPintura en 'Pared': no tiene textura que pintar"), 1);
    EXPECT_EQ(Logged("DemoPintura en 'Nada': no tiene textura que pintar"), 1);
    // A stroke that could not paint must not move the stored count.
    EXPECT_EQ(e.settings().GetInt("trazos"), 0);
}
