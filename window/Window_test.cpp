#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "player/Frontend.h"
#include "shell/testing/ShellFixture.h"
#include "window/Devices.h"
#include "window/SceneDraw.h"
#include "window/Sound.h"

namespace aula::window {
namespace {

TEST(Window, TheReferenceScreenKeepsItsAspectInAnyWindow) {
    struct Case {
        int w, h;
        Viewport v;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 1}},
        {640, 360, {0, 0, 640, 360, 0.5f}},
        {1280, 1024, {0, 152, 1280, 720, 1}},   // bars above and below
        {2560, 720, {640, 0, 1280, 720, 1}},    // bars left and right
    };
    for (const Case& c : cases) {
        Viewport v = Viewport::Letterbox(c.w, c.h);
        EXPECT_EQ(v.x, c.v.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.v.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.v.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.v.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.scale, c.v.scale);
    }
    Vector2 p = Viewport::Letterbox(2560, 720).ToReference(640, 0);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST(Window, KeysHaveTheEngineNames) {
    EXPECT_EQ(KeyName(SDLK_SPACE), "Space");
    EXPECT_EQ(KeyName(SDLK_a), "A");
    EXPECT_EQ(KeyName(SDLK_z), "Z");
    EXPECT_EQ(KeyName(SDLK_3), "Alpha3");
    EXPECT_EQ(KeyName(SDLK_LEFT), "LeftArrow");
    EXPECT_EQ(KeyName(SDLK_ESCAPE), "Escape");
    EXPECT_EQ(KeyName(SDLK_F5), "");
}

TEST(Window, EachCueRoleHasItsOwnToneOfTheClipsLength) {
    const int rate = 8000;
    std::vector<std::vector<int16_t>> tones;
    for (int role : {-1, 0, 1, 2, 3}) {
        tones.push_back(Sound::Tone(role, 0.5, rate));
        EXPECT_EQ(tones.back().size(), size_t{rate / 2 * 2}) << role;  // stereo frames of half a second
    }
    for (size_t i = 0; i < tones.size(); ++i)
        for (size_t j = i + 1; j < tones.size(); ++j) EXPECT_NE(tones[i], tones[j]) << i << " " << j;
    EXPECT_EQ(Sound::Tone(1, 60, rate).size(), size_t{4 * rate * 2});  // long clips: a few seconds
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
    else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event Typed(const char* text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

const char* const kControls = R"({"aula": 1, "name": "Controles", "objects": [
  {"name": "Canvas", "position": [640, 360, 0], "components": [{"type": "RectTransform", "fields": {"size": [1280, 720]}}],
   "children": [
    {"name": "Campo", "position": [-300, 0, 0], "components": [
      {"type": "RectTransform", "fields": {"size": [200, 50]}}, {"type": "Image"}, {"type": "InputField"}]},
    {"name": "Lista", "position": [300, 0, 0], "components": [
      {"type": "RectTransform", "fields": {"size": [200, 40]}}, {"type": "Image"},
      {"type": "Dropdown", "fields": {"options": ["Verano", "Otoño", "Invierno"]}}]}]}]})";

class DevicesTest : public ::testing::Test {
protected:
    Engine engine{Registry::Builtin()};
    Devices devices;
    Viewport viewport = Viewport::Letterbox(1280, 720);
    Devices::Action Send(const SDL_Event& e) { return devices.Handle(e, engine, viewport, 720, 1); }
    void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(DevicesTest, TheLeftButtonIsThePrimaryPointerAndTouchZero) {
    ASSERT_EQ(testing::LoadInlineScene(engine, kControls, "controles.json"), "");
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));  // window y from the top
    EXPECT_TRUE(engine.input().GetMouseButtonDown());
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(engine.input().mousePosition().x, 100);
    EXPECT_FLOAT_EQ(engine.input().mousePosition().y, 20);
    Frame();
    Send(Mouse(SDL_MOUSEMOTION, 120, 700));
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Moved);
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 700));
    EXPECT_TRUE(engine.input().GetMouseButtonUp());
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DevicesTest, ArrowsAndWasdAreTheAxesAndEscapeCloses) {
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 1);
    Send(Key(SDL_KEYDOWN, SDLK_a));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 0);  // both ways at once
    Send(Key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), -1);
    EXPECT_TRUE(engine.input().GetKey("A"));
    Send(Key(SDL_KEYDOWN, SDLK_w));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), 1);
    Send(Key(SDL_KEYDOWN, SDLK_DOWN));
    Send(Key(SDL_KEYUP, SDLK_w));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), -1);
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_ESCAPE)), Devices::Action::Close);
    EXPECT_TRUE(engine.input().GetKeyDown("Escape"));
}

TEST_F(DevicesTest, TypingGoesIntoThePressedFieldAndReturnEndsTheEdit) {
    ASSERT_EQ(testing::LoadInlineScene(engine, kControls, "controles.json"), "");
    Frame();
    auto* field = engine.scene()->FindPath("Canvas/Campo")->GetComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](std::string t) { ended = t; });
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360));
    EXPECT_EQ(devices.ui().focused.Get(), field);
    Send(Typed("Oto"));
    Send(Typed("ñx"));
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Send(Typed("o"));
    Send(Key(SDL_KEYDOWN, SDLK_d));  // a letter while typing moves nothing
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 0);
    EXPECT_EQ(field->text(), "Otoño");
    EXPECT_EQ(ended, "");
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_EQ(ended, "Otoño");
    EXPECT_EQ(devices.ui().focused.Get(), nullptr);
}

TEST_F(DevicesTest, APressOnADropDownOpensItsListAndARowChooses) {
    ASSERT_EQ(testing::LoadInlineScene(engine, kControls, "controles.json"), "");
    Frame();
    auto* list = engine.scene()->FindPath("Canvas/Lista")->GetComponent<Dropdown>();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
    ASSERT_EQ(devices.ui().openList.Get(), list);
    // Row 1 lies two caption heights below the caption's top (reference y 260..300, the window's 420..460).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 440));
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(devices.ui().openList.Get(), nullptr);
    // A press elsewhere only closes the list.
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 440));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(devices.ui().openList.Get(), nullptr);
}

const char* const kCanvas = R"({"aula": 1, "name": "Lienzo",
  "assets": {"textures": [{"name": "Lienzo", "width": 2, "height": 2, "color": [1, 1, 1, 1]}],
             "materials": [{"name": "Pintura", "shader": "Standard", "color": [1, 1, 1, 1], "mainTexture": {"asset": "Lienzo"}}],
             "meshes": [{"name": "quad", "primitive": "quad"}]},
  "objects": [
    {"name": "Camara", "tag": "MainCamera", "position": [0, 0, -2], "components": [{"type": "Camera"}]},
    {"name": "Cuadro", "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "quad"}}},
                                      {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Pintura"}]}}]}]})";

// Painting a texture shows once it is applied, as on a device.
TEST(Window, APaintedTextureIsDrawnAgainAfterApply) {
    const Frontend* frontend = InstalledFrontend();
    ASSERT_NE(frontend, nullptr);
    std::string why;
    std::unique_ptr<FrameView> view = frontend->offscreen(why);
    if (!view) GTEST_SKIP() << "no offscreen drawing here: " << why;
    Engine engine(Registry::Builtin());
    ASSERT_EQ(testing::LoadInlineScene(engine, kCanvas, "lienzo.json"), "");
    engine.Step(1.0 / 60);
    auto shown = [&] {
        view->Draw(engine);
        return view->Pixel(640, 360).value_or(Rgb{});
    };
    Rgb before = shown();  // the texture's card: white with its name in dark letters, lit
    EXPECT_GT(before.r, 40);
    EXPECT_NEAR(before.r, before.g, 2);
    auto texture = engine.scene()->assets().Find<Texture2D>("Lienzo");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 0, 0, 1));
    Rgb painted = shown();
    EXPECT_EQ(painted.g, before.g);  // not applied yet
    texture->Apply();
    painted = shown();
    EXPECT_GT(painted.r, 120);
    EXPECT_LT(painted.g, 10);
    EXPECT_LT(painted.b, 10);
}

}  // namespace
}  // namespace aula::window
