/*
 * Tests the window layer from plain calculations up to drawn pixels. The first tests call the
 * letterbox, clipping, key name and tone functions directly. The device tests build SDL events by
 * hand and pass them through Devices into a real engine, stepping it only where a test asks for a
 * frame, so several events can fall within one frame. The mouse tests play whole content scenes on
 * that same fixture. The drawing tests render offscreen and read single pixels back, and are
 * skipped where offscreen drawing is not available.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "activities/choice/BehaviourRompecabezas.h"
#include "activities/manipulation/CubeValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "player/Build.h"
#include "player/Frontend.h"
#include "shell/testing/ShellFixture.h"
#include "window/Devices.h"
#include "window/Display.h"
#include "window/Inspector.h"
#include "window/SceneDraw.h"
#include "window/Sound.h"
#include "engine/input/Input.h"

namespace aula::window {
namespace {

TEST(Window, TheReferenceScreenKeepsItsAspectInAnyWindow) {
    struct Case {
        int w, h;
        Viewport v;
    };
    // The tighter side sets the scale and the spare space is halved: 1280 x 1024 fits at scale 1
    // by its width, leaving 1024 - 720 = 304 rows, 152 below and 152 above.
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
    // The left bar is 640 wide, so framebuffer x 640 is where the reference screen begins.
    Vector2 p = Viewport::Letterbox(2560, 720).ToReference(640, 0);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

// A clipped quad keeps the part of its picture that stays, however its texture runs (glyphs run
// their v downwards); one wholly outside, or only touching the edge, is dropped.
TEST(Window, AQuadIsCutToTheClipWithItsTextureCoordinates) {
    // Corners first, then texture coordinates. Here v runs from 1 at the bottom to 0 at the top,
    // so a cut that assumed rising v would fail.
    const Quad q{0, 0, 100, 50, 0, 1, 1, 0};
    struct Case {
        float left, bottom, right, top;
        bool kept;
        Quad expected;
    };
    // The third case cuts the 50 high quad to 10..40: v becomes 1 - 10/50 = 0.8 at the bottom and
    // 1 - 40/50 = 0.2 at the top. The last case has a clip of no width, which keeps nothing.
    const Case cases[] = {
        {-10, -10, 200, 200, true, q},
        {25, -10, 75, 100, true, {25, 0, 75, 50, 0.25f, 1, 0.75f, 0}},
        {50, 10, 200, 40, true, {50, 10, 100, 40, 0.5f, 0.8f, 1, 0.2f}},
        {100, 0, 200, 50, false, {}},
        {0, 60, 100, 90, false, {}},
        {30, 30, 30, 40, false, {}},
    };
    for (const Case& c : cases) {
        Quad cut = q;
        ASSERT_EQ(ClipQuad(cut, c.left, c.bottom, c.right, c.top), c.kept) << c.left << " " << c.bottom;
        // The contents of a dropped quad are left unspecified, so only the return value counts.
        if (!c.kept) continue;
        const float got[] = {cut.x0, cut.y0, cut.x1, cut.y1, cut.u0, cut.v0, cut.u1, cut.v1};
        const float want[] = {c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1,
                              c.expected.u0, c.expected.v0, c.expected.u1, c.expected.v1};
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << c.left << " " << c.bottom << " #" << k;
    }
}

TEST(Window, KeysHaveTheEngineNames) {
    EXPECT_EQ(KeyName(SDLK_SPACE), "Space");
    EXPECT_EQ(KeyName(SDLK_a), "A");
    EXPECT_EQ(KeyName(SDLK_z), "Z");
    EXPECT_EQ(KeyName(SDLK_3), "Alpha3");
    EXPECT_EQ(KeyName(SDLK_LEFT), "LeftArrow");
    EXPECT_EQ(KeyName(SDLK_ESCAPE), "Escape");
    // A key without an engine name gives an empty string.
    EXPECT_EQ(KeyName(SDLK_F5), "");
}

TEST(Window, EachCueRoleHasItsOwnToneOfTheClipsLength) {
    const int rate = 8000;
    std::vector<std::vector<int16_t>> tones;
    // Role -1 is what a sound gets when no cue came before it; it takes the default tone.
    for (int role : {-1, 0, 1, 2, 3}) {
        tones.push_back(Sound::Tone(role, 0.5, rate));
        EXPECT_EQ(tones.back().size(), size_t{rate / 2 * 2}) << role;  // stereo frames of half a second
    }
    // Compares every pair once, so two roles that came to share a tone would be caught.
    for (size_t i = 0; i < tones.size(); ++i)
        for (size_t j = i + 1; j < tones.size(); ++j) EXPECT_NE(tones[i], tones[j]) << i << " " << j;
    EXPECT_EQ(Sound::Tone(1, 60, rate).size(), size_t{4 * rate * 2});  // long clips: a few seconds
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e;
    // SDL_Event is a union, so it is cleared whole; fields a test does not set then read as zero.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    // Motion and button events keep their coordinates in different members of the union, so the
    // type decides which is filled. Both count y from the top of the window.
    if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
    else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    return e;
}

// Only the key code is set: no modifiers, no repeat flag and no scancode.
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
    // Copying one byte less than the buffer holds leaves the cleared last byte as the terminator;
    // longer text is cut, possibly inside a UTF-8 character.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// The canvas is centred on the reference screen at its full size, so child positions are offsets
// from (640, 360). Campo is centred at (340, 360) and spans x 240..440; Lista is centred at (940,
// 360) and spans x 840..1040, y 340..380. The presses in the tests below rely on these numbers.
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
    // The event acts on the engine's input at once; no step is taken, so a test can look at the
    // state between an event and the next frame.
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
    // The engine counts y from the bottom: 720 - 700 = 20.
    EXPECT_FLOAT_EQ(engine.input().mousePosition().y, 20);
    // Ends the frame in which the touch began, so that the motion is seen as a separate phase.
    Frame();
    Send(Mouse(SDL_MOUSEMOTION, 120, 700));
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Moved);
    // Sent in the same frame as the motion: Ended must replace Moved.
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 700));
    EXPECT_TRUE(engine.input().GetMouseButtonUp());
    EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DevicesTest, ArrowsAndWasdAreTheAxesAndEscapeCloses) {
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 1);
    Send(Key(SDL_KEYDOWN, SDLK_a));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 0);  // both ways at once
    // Letting go of one key must leave the other's pull in place, so the axis goes from 0 to -1
    // and not back to rest.
    Send(Key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), -1);
    EXPECT_TRUE(engine.input().GetKey("A"));
    Send(Key(SDL_KEYDOWN, SDLK_w));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), 1);
    // Down is pressed while W is still held; releasing W then leaves only Down.
    Send(Key(SDL_KEYDOWN, SDLK_DOWN));
    Send(Key(SDL_KEYUP, SDLK_w));
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), -1);
    // Escape asks the window to close and is still passed on to the engine as a key.
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_ESCAPE)), Devices::Action::Close);
    EXPECT_TRUE(engine.input().GetKeyDown("Escape"));
}

TEST_F(DevicesTest, TypingGoesIntoThePressedFieldAndReturnEndsTheEdit) {
    ASSERT_EQ(testing::LoadInlineScene(engine, kControls, "controles.json"), "");
    Frame();
    auto* field = engine.scene()->FindPath("Canvas/Campo")->GetComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](std::string t) { ended = t; });
    // The centre of Campo: 640 - 300 = 340. The height 360 is the middle of the window, the same
    // from either edge.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 340, 360));
    EXPECT_EQ(devices.ui().focused.Get(), field);
    Send(Typed("Oto"));
    Send(Typed("ñx"));
    // The text goes from "Otoñx" to "Otoñ", and the next event makes it "Otoño". The ñ takes two
    // bytes in UTF-8, so the text also shows that nothing splits it.
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Send(Typed("o"));
    Send(Key(SDL_KEYDOWN, SDLK_d));  // a letter while typing moves nothing
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), 0);
    EXPECT_EQ(field->text(), "Otoño");
    // Typing alone does not raise onEndEdit; Return does, and it also drops the focus.
    EXPECT_EQ(ended, "");
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_EQ(ended, "Otoño");
    EXPECT_EQ(devices.ui().focused.Get(), nullptr);
}

TEST_F(DevicesTest, APressOnADropDownOpensItsListAndARowChooses) {
    ASSERT_EQ(testing::LoadInlineScene(engine, kControls, "controles.json"), "");
    Frame();
    auto* list = engine.scene()->FindPath("Canvas/Lista")->GetComponent<Dropdown>();
    // The centre of Lista's caption: 640 + 300 = 940.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
    ASSERT_EQ(devices.ui().openList.Get(), list);
    // Row 1 lies two caption heights below the caption's top (reference y 260..300, the window's 420..460).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 440));
    // The press alone chooses, before the button is released. Window y 440 is reference y 280,
    // inside row 1.
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(devices.ui().openList.Get(), nullptr);
    // A press elsewhere only closes the list.
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 440));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
    // (10, 10) lies outside both the caption and the rows, so the value stays at the 1 chosen
    // before.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(devices.ui().openList.Get(), nullptr);
}

// The content's scenes played with the mouse alone, as the window feeds it (the left button is
// the pointer and touch 0), in window pixels from the top left of a 1280 x 720 window.
class MousePlayTest : public DevicesTest {
protected:
    void Load(const std::string& scene) {
        FileError error;
        auto build = LoadBuild(std::string(AULA_CONTENT_DIR) + "/scenes/" + scene, error);
        ASSERT_TRUE(build) << error.Message();
        InstallBuild(engine, *build);
        std::string why;
        ASSERT_TRUE(engine.LoadNow(0, &why)) << why;
        // Gives the scene half a second of its own time to start before a test clicks anything.
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Click(int x, int y) {
        Send(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        // The step between press and release lets the scene's behaviours see the button down for a
        // frame; without it both would fall within one frame.
        Frame();
        Send(Mouse(SDL_MOUSEBUTTONUP, x, y));
        Frame();
    }
    // A press, a drag in steps of a few pixels a frame, and a release.
    void Drag(int x0, int y0, int x1, int y1, int steps) {
        Send(Mouse(SDL_MOUSEBUTTONDOWN, x0, y0));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the integer rounding from adding up, and the last
            // step lands exactly on the end point. From 155 to 680 in 40 steps, the first step
            // gives 155 + 525 / 40 = 168.
            Send(Mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps));
            Frame();
        }
        // Holds the pointer still at the end point for two frames before letting go.
        Frames(2);
        Send(Mouse(SDL_MOUSEBUTTONUP, x1, y1));
        Frame();
    }
    Object& At(const std::string& path) {
        Object* o = engine.scene()->FindPath(path);
        // Throwing stops the test with the path in the message, where a null pointer would crash
        // the whole run.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
};

TEST_F(MousePlayTest, APuzzlePieceDraggedWithTheMouseIsPlacedInItsSlot) {
    Load("rompecabezas.json");
    Click(640, 460);  // Comenzar
    Frames(30);
    ASSERT_TRUE(At("Canvas/Actividad").activeInHierarchy());
    Object& piece = At("Canvas/Actividad/Bandeja/Contenido/Pieza_1");
    ASSERT_FLOAT_EQ(piece.transform.position().x, 155);
    // From its cell of the tray (reference 155, 535) to its slot (680, 450).
    Drag(155, 185, 680, 270, 40);
    EXPECT_FLOAT_EQ(piece.transform.position().x, 680);
    EXPECT_FLOAT_EQ(piece.transform.position().y, 450);
    // The piece is at its slot right after the release, but it is hidden and counted only later;
    // 70 steps allow a little over a second for that.
    Frames(70);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(At("Canvas/Actividad/Juego").GetComponent<BehaviourRompecabezas>()->_fichasOK, 1);
}

TEST_F(MousePlayTest, ThePhotoRoomTurnsWithThePadButtonsAndTakesAPhotoByMouse) {
    Load("fotos.json");
    Click(640, 460);  // Comenzar
    Frames(30);
    Object& nina = At("Nina");
    // The pad's right-hand button held for half a second, then let go.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1210, 610));
    Frames(30);
    Send(Mouse(SDL_MOUSEBUTTONUP, 1210, 610));
    Frame();
    const float turned = nina.transform.eulerAngles().y;
    // 45 degrees in 30 steps is 1.5 a step, so the tolerance of 3 allows for two steps more or
    // fewer.
    EXPECT_NEAR(turned, 45, 3);
    // Ten more frames with the button up show that the turning stops with the release.
    Frames(10);
    EXPECT_FLOAT_EQ(nina.transform.eulerAngles().y, turned);
    // The left-hand button turns it back; the camera button raises the camera (3 s).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1070, 610));
    Frames(30);
    Send(Mouse(SDL_MOUSEBUTTONUP, 1070, 610));
    Frame();
    EXPECT_NEAR(nina.transform.eulerAngles().y, 0, 1.5);
    Click(1140, 500);  // Tomar fotos
    // 190 steps are about 3.17 s, just longer than the 3 s the camera takes to rise; fewer than
    // 180 would click too early.
    Frames(190);
    ASSERT_TRUE(At("Canvas/Actividad/CanvasCamara").activeInHierarchy());
    Click(1120, 610);  // Foto: the frame under the sight
    EXPECT_TRUE(engine.scene()->FindPath("Sala/Cuadros/Marco1/DormirCalificado"));
    EXPECT_TRUE(At("Canvas/Actividad/CanvasCamara/Album/Dormir").activeSelf());
    // Walking is the keyboard's arrows: half a second of the up arrow, at the scene's 3 units a second.
    const float z = nina.transform.position().z;
    Send(Key(SDL_KEYDOWN, SDLK_UP));
    Frames(30);
    Send(Key(SDL_KEYUP, SDLK_UP));
    Frame();
    // Half a second at 3 units a second is 1.5; the tolerance of 0.1 is two steps of 0.05.
    EXPECT_NEAR(nina.transform.position().z - z, 1.5, 0.1);
}

TEST_F(MousePlayTest, CubesAreTappedWithTheMouse) {
    Load("cubos.json");
    Click(640, 460);  // Comenzar
    Click(640, 460);  // Seguir
    Click(640, 460);  // Seguir
    Frames(2);
    ASSERT_TRUE(At("Canvas/Actividad").activeInHierarchy());
    Click(395, 265);  // Cubo01, a sun
    // Checked before the second click, because the matched pair is deactivated afterwards.
    EXPECT_TRUE(At("CubeFaces/Cubo01").GetComponent<CubeValidator>()->Select);
    Click(876, 265);  // Cubo06, the other sun
    // Leaves two thirds of a second for the pair to be judged and hidden.
    Frames(40);
    EXPECT_FALSE(At("CubeFaces/Cubo01").activeSelf());
    EXPECT_FALSE(At("CubeFaces/Cubo06").activeSelf());
}

// The camera stands two units in front of a quad at the origin, so the quad covers the middle of
// the picture, and the tests read the pixel at (640, 360).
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
    // A missing frontend fails the test, while a frontend that cannot draw offscreen only skips
    // it.
    ASSERT_NE(frontend, nullptr);
    std::string why;
    std::unique_ptr<FrameView> view = frontend->offscreen(why);
    if (!view) GTEST_SKIP() << "no offscreen drawing here: " << why;
    Engine engine(Registry::Builtin());
    ASSERT_EQ(testing::LoadInlineScene(engine, kCanvas, "lienzo.json"), "");
    engine.Step(1.0 / 60);
    // Draws again without stepping the engine, so a change between two calls can come only from
    // the texture.
    auto shown = [&] {
        view->Draw(engine);
        return view->Pixel(640, 360).value_or(Rgb{});
    };
    Rgb before = shown();  // the texture's card: white with its name in dark letters, lit
    EXPECT_GT(before.r, 40);
    // Equal red and green mean a grey pixel, which sets the card apart from the red painted below.
    EXPECT_NEAR(before.r, before.g, 2);
    auto texture = engine.scene()->assets().Find<Texture2D>("Lienzo");
    // All four texels get the same colour, so texture filtering cannot mix in another one at the
    // centre.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 0, 0, 1));
    Rgb painted = shown();
    // SetPixel alone must not reach the screen; the same pixel read after Apply does change.
    EXPECT_EQ(painted.g, before.g);  // not applied yet
    texture->Apply();
    painted = shown();
    EXPECT_GT(painted.r, 120);
    EXPECT_LT(painted.g, 10);
    EXPECT_LT(painted.b, 10);
}

// A texture declared with pixels in the scene file shows them from the first frame (as an
// imported picture would), not its card; painting it still shows only once applied.
TEST(Window, ATextureDeclaredWithPixelsShowsThemAtOnce) {
    const Frontend* frontend = InstalledFrontend();
    ASSERT_NE(frontend, nullptr);
    std::string why;
    std::unique_ptr<FrameView> view = frontend->offscreen(why);
    if (!view) GTEST_SKIP() << "no offscreen drawing here: " << why;
    std::string scene = kCanvas;
    // The closing brace makes this match the texture's entry and not the material's, whose colour
    // is followed by a comma. If the scene text changes so that nothing matches, replace throws
    // std::out_of_range.
    const std::string fill = R"("color": [1, 1, 1, 1]})";
    scene.replace(scene.find(fill), fill.size(),
                  R"("color": [1, 1, 1, 1], "pixels": [[[1, 0, 0, 1], [1, 0, 0, 1]], [[1, 0, 0, 1], [1, 0, 0, 1]]]})");
    Engine engine(Registry::Builtin());
    ASSERT_EQ(testing::LoadInlineScene(engine, scene, "lienzo.json"), "");
    engine.Step(1.0 / 60);
    auto shown = [&] {
        view->Draw(engine);
        return view->Pixel(640, 360).value_or(Rgb{});
    };
    Rgb declared = shown();
    EXPECT_GT(declared.r, 120);
    EXPECT_LT(declared.g, 10);
    auto texture = engine.scene()->assets().Find<Texture2D>("Lienzo");
    // Blue has no red in it, so the red channel tells the declared pixels from the painted ones.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(0, 0, 1, 1));
    EXPECT_EQ(shown().r, declared.r);  // not applied yet
    texture->Apply();
    Rgb painted = shown();
    EXPECT_LT(painted.r, 10);
    EXPECT_GT(painted.b, 120);
}

// The inspector's panels are drawn over the frame, darkening what lies under them.
TEST(Window, TheInspectorIsDrawnOverTheFrame) {
    // Created before SceneDraw, whose GL objects need a context, and so destroyed after it.
    Display display(1280, 720, false);
    if (!display.ok()) GTEST_SKIP() << "no offscreen drawing here: " << display.error();
    Engine engine(Registry::Builtin());
    ASSERT_EQ(testing::LoadInlineScene(engine, kCanvas, "lienzo.json"), "");
    engine.Step(1.0 / 60);
    SceneDraw draw("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Target target;
    auto sky = [&](bool inspecting) {
        target.Bind(1280, 720);
        draw.Draw(*engine.scene(), Viewport::Letterbox(1280, 720), {}, 0);
        Inspector inspector;
        if (inspecting) inspector.Draw(draw, engine, 1.0 / 60);
        uint8_t rgb[3] = {};
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns an
        // int.
        EXPECT_TRUE(target.Read(410, 300, rgb));  // beside the tree's rows, under its panel
        return static_cast<int>(rgb[2]);
    };
    // The blue of the bare background is the measure: it must be bright first, so that falling
    // below half of it shows the panel and not an empty frame.
    const int plain = sky(false);
    EXPECT_GT(plain, 150);
    EXPECT_LT(sky(true), plain / 2);
}

}  // namespace
}  // namespace aula::window
