/*
 * Each test parses one `expect` line with the timeline parser, hands the Expectation to
 * Expectations::Check and compares the answer with the text it should give. Check returns nothing
 * when the line holds and a description of what was found otherwise, so these tests fix the
 * wording of failures as well as the verdict. A target that is missing, or lacks the component
 * asked about, comes out as a CommandError instead. The first tests build small scenes by hand,
 * while the ObjectExpectations fixture loads the kObjects scene through the engine's scene
 * provider. An Expectations object remembers where its last log match was, so the order of log
 * checks within a test matters.
 */
#include "engine/storage/Settings.h"
#include "player/Expectations.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/Targets.h"

using namespace aula;
using json = nlohmann::json;

namespace {

// Parses the line as a timeline named "t" and looks at its first command only. When parsing fails
// or the command is of another kind, the failure is recorded and a default Expectation comes back,
// so the test goes on without touching a null pointer.
Expectation Expect(const std::string& line) {
    TimelineError error;
    auto t = ParseTimeline(line, "t", error);
    EXPECT_TRUE(t) << error.Text();
    // The pointer looks into the parsed timeline, which dies with this function; that is why the
    // result is returned as a copy.
    const Expectation* e = t && !t->commands.empty() ? t->commands[0].As<Expectation>() : nullptr;
    EXPECT_TRUE(e) << line << " is not an expectation";
    return e ? *e : Expectation{};
}

// Nothing when it holds, else what was found.
std::string Found(Expectations& e, const std::string& line) { return e.Check(Expect(line)).value_or("holds"); }

}  // namespace

TEST(Expectations, LogScansForwardFromThePreviousMatch) {
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    engine.log().Info("a");
    engine.log().Warning("b");
    engine.log().Info("a");
    EXPECT_EQ(Found(e, "expect log a"), "holds");           // line 1
    EXPECT_EQ(Found(e, "expect log \"b\""), "holds");       // line 2 (any level)
    EXPECT_EQ(Found(e, "expect log b"), "no such line after log line 2 (the log has 3 lines)");
    EXPECT_EQ(Found(e, "expect log a"), "holds");           // line 3
    EXPECT_EQ(Found(e, "expect log a"), "no such line after log line 3 (the log has 3 lines)");
    engine.log().Info("a");
    EXPECT_EQ(Found(e, "expect log a"), "holds");  // written since
    // The text must be the whole line, exactly.
    engine.log().Info("Emparejados 3");
    EXPECT_EQ(Found(e, "expect log Emparejados"), "no such line after log line 4 (the log has 5 lines)");

    // With no earlier match the message leaves out the "after log line" part, and an empty log is
    // reported as 0 lines.
    Engine other(Registry::Builtin());
    Expectations fresh(other);
    EXPECT_EQ(Found(fresh, "expect log x"), "no such line (the log has 0 lines)");
}

// The log keeps only its last lines in a long run; the lines `expect log` has yet to look at
// are held for it however many come after them.
TEST(Expectations, LogScansForwardPastMoreLinesThanTheLogKeeps) {
    // Three times what the log keeps by default, so "a" and "b" would have dropped out of the tail
    // long before they are looked for if nothing held them.
    constexpr size_t kMany = 3 * KeptLines<LogLine>::kKeptByDefault;
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    // Three is the number of `expect log` checks made below on this engine. It is announced before
    // the first line is written, so holding starts with "a".
    e.LogChecksAhead(3);
    engine.log().Info("a");
    engine.log().Info("b");
    for (size_t i = 0; i < kMany; ++i) engine.log().Info("x");
    EXPECT_EQ(Found(e, "expect log a"), "holds");
    for (size_t i = 0; i < kMany; ++i) engine.log().Info("x");
    EXPECT_EQ(Found(e, "expect log b"), "holds");  // written before all of those, after a
    // The total counts lines written, not lines still kept: two blocks of kMany plus "a" and "b".
    // This check fails, yet it still counts as the third of the three announced.
    EXPECT_EQ(Found(e, "expect log a"),
              "no such line after log line 2 (the log has " + std::to_string(2 * kMany + 2) + " lines)");
    // That was the last check to come: the log goes back to keeping its tail.
    EXPECT_EQ(engine.log().Lines().size(), KeptLines<LogLine>::kKeptByDefault);

    // With zero checks announced nothing is held back, so the log is down to its default tail
    // without any check having been made.
    Engine quiet(Registry::Builtin());
    Expectations none(quiet);
    none.LogChecksAhead(0);
    for (size_t i = 0; i < kMany; ++i) quiet.log().Info("x");
    EXPECT_EQ(quiet.log().Lines().size(), KeptLines<LogLine>::kKeptByDefault);
}

// Numbers match by closeness, also inside arrays and objects, while everything else must be equal
// and of the same kind. A text "7" is not the number 7, and true is not 1.
TEST(Expectations, NumbersMatchWithinTolerance) {
    struct Case {
        json expected, found;
        bool near;
    };
    // The first rows bracket the tolerance: 7 against 7.00005 differs by 0.00005 and is accepted,
    // 7 against 7.0002 differs by 0.0002 and is refused. Arrays of different length and objects
    // with different keys do not match, however close their numbers are.
    const Case cases[] = {
        {7, 7, true},
        {7, 7.00005, true},
        {7, 7.0002, false},
        {0.1, 0.10000000149011612, true},  // a float field read back as a double
        {json::array({1, 2, 3}), json::array({1.00001, 2, 3}), true},
        {json::array({1, 2}), json::array({1, 2, 3}), false},
        {"7", 7, false},
        {"Inicio", "Inicio", true},
        {"inicio", "Inicio", false},
        {nullptr, nullptr, true},
        {true, 1, false},
        {json{{"a", 1}}, json{{"a", 1.00001}}, true},
        {json{{"a", 1}}, json{{"b", 1}}, false},
    };
    // The expected value goes first and the found one second, and both are printed when a row
    // fails, since the rows have no names.
    for (const Case& c : cases) EXPECT_EQ(JsonNear(c.expected, c.found), c.near) << c.expected << " vs " << c.found;
}

TEST(Expectations, ShownValues) {
    // This double is what the float 0.1f becomes when widened. It is shown without the extra
    // digits, so a failure reads 0.1.
    EXPECT_EQ(ShowJson(json(0.10000000149011612)), "0.1");
    EXPECT_EQ(ShowJson(json(12)), "12");
    EXPECT_EQ(ShowJson(json("di \"sí\"")), "\"di \\\"sí\\\"\"");
    EXPECT_EQ(ShowJson(json::array({1, 0.5, "x", nullptr})), "[1, 0.5, \"x\", null]");
    // A brace list made up of pairs that start with a string becomes a JSON object, so this is
    // {"ref": "Canvas"} and not an array. Keys and values are separated by a colon and one space.
    EXPECT_EQ(ShowJson(json{{"ref", "Canvas"}}), "{\"ref\": \"Canvas\"}");
}

// The way the expected value is written decides the kind it is compared as: a bare number asks for
// a number, a quoted one for a text. The stored setting is not converted to fit.
TEST(Expectations, SettingsCompareByKind) {
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    engine.settings().SetInt("Recurso", 3);
    engine.settings().SetFloat("Volumen", 0.5f);
    engine.settings().SetString("Nombre", "Ana");
    // A text that looks like a number, to tell the kinds apart: `"3"` holds against it, while a
    // bare 3 finds `"3" (a text)`.
    engine.settings().SetString("Numero", "3");
    struct Case {
        const char* line;
        const char* found;
    };
    // A difference of kind adds "(a text)" or "(a number)" to the found value, because 3 and "3"
    // would otherwise be hard to tell apart in a failure. For an absent key the default follows
    // the expected kind: expecting 1 finds `0 (not set)`, expecting x finds `"" (not set)`.
    const Case cases[] = {
        {"expect setting Recurso 3", "holds"},
        {"expect setting Recurso 3.00001", "holds"},
        {"expect setting Recurso 4", "3"},
        {"expect setting Volumen 0.5", "holds"},
        {"expect setting Volumen 0.6", "0.5"},
        {"expect setting Nombre Ana", "holds"},
        {"expect setting Nombre \"Ana\"", "holds"},
        {"expect setting Nombre ana", "\"Ana\""},
        {"expect setting Numero \"3\"", "holds"},
        {"expect setting Numero 3", "\"3\" (a text)"},
        {"expect setting Recurso \"3\"", "3 (a number)"},
        {"expect setting Nada 0", "holds"},  // absent keys read as 0 or empty
        {"expect setting Nada \"\"", "holds"},
        {"expect setting Nada 1", "0 (not set)"},
        {"expect setting Nada x", "\"\" (not set)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(e, c.line), c.found) << c.line;
}

TEST(Expectations, TextCueSceneAndActive) {
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    // Asking for the scene before there is one is an ordinary mismatch with a found text, not a
    // CommandError.
    EXPECT_EQ(Found(e, "expect scene 0"), "no scene");
    // The 2 given here is the number that `expect scene` compares with further down.
    Scene& scene = engine.NewScene("Prueba", 2);
    Object* canvas = scene.CreateObject("Canvas");
    Object* label = scene.CreateObject("Puntaje", canvas);
    label->AddComponent<Text>()->text = "6/9";
    Object* field = scene.CreateObject("Campo", canvas);
    // `expect text` reads an input field's text as well as a Text component's.
    field->AddComponent<InputField>()->SetText("Otoño");
    Object* hidden = scene.CreateObject("Oculto", canvas);
    Object* child = scene.CreateObject("Hijo", hidden);
    // Switching the parent off leaves the child's own flag true; only its state in the hierarchy
    // changes, and that is what `expect active` reads.
    hidden->SetActive(false);

    EXPECT_EQ(Found(e, "expect text Canvas/Puntaje \"6/9\""), "holds");
    // A blank after an unquoted value is dropped, so this holds. Inside quotes, as on the next
    // line, the blank is part of the text and the comparison fails.
    EXPECT_EQ(Found(e, "expect text Canvas/Puntaje 6/9 "), "holds");
    EXPECT_EQ(Found(e, "expect text Canvas/Puntaje \"6/9 \""), "\"6/9\"");
    EXPECT_EQ(Found(e, "expect text Canvas/Campo Otoño"), "holds");
    // Active in the hierarchy: an active child of an inactive parent is not.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Found(e, "expect active Canvas/Oculto/Hijo false"), "holds");
    EXPECT_EQ(Found(e, "expect active Canvas/Oculto/Hijo true"), "false");
    EXPECT_EQ(Found(e, "expect active Canvas true"), "holds");
    EXPECT_EQ(Found(e, "expect scene 2"), "holds");
    EXPECT_EQ(Found(e, "expect scene 1"), "2");
    EXPECT_EQ(Found(e, "expect cue 1"), "no cue played");
    // Only the latest cue counts. After "2" and then "1", expecting 1 holds and expecting 2 finds
    // 1, although 2 was played earlier.
    engine.trace().Emit("cue", "2");
    engine.trace().Emit("cue", "1");
    EXPECT_EQ(Found(e, "expect cue 1"), "holds");
    EXPECT_EQ(Found(e, "expect cue 2"), "1");
    // A path that leads to no object throws, so a mistyped path cannot pass for a plain mismatch.
    EXPECT_THROW(Found(e, "expect text Canvas/Nada x"), CommandError);
    EXPECT_THROW(Found(e, "expect active Nada true"), CommandError);
}

// Field values are compared in the JSON form a scene file uses. A colour is therefore an array of
// channels from 0 to 1 here, unlike `expect color`, which counts from 0 to 255.
TEST(Expectations, FieldsInSceneFileForm) {
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    Scene& scene = engine.NewScene();
    Object* label = scene.CreateObject("Puntaje");
    Text* text = label->AddComponent<Text>();
    text->text = "Hola";
    text->color = Color{1, 0.5f, 0, 1};
    EXPECT_EQ(Found(e, "expect field Puntaje Text.text Hola"), "holds");
    EXPECT_EQ(Found(e, "expect field Puntaje Text.text \"Hola\""), "holds");
    EXPECT_EQ(Found(e, "expect field Puntaje Text.color [1, 0.5, 0, 1]"), "holds");
    // Blue is off by 0.001, more than the number tolerance allows, and the whole stored array is
    // shown, not just the channel that differs.
    EXPECT_EQ(Found(e, "expect field Puntaje Text.color [1, 0.5, 0.001, 1]"), "[1, 0.5, 0, 1]");
    // The test never sets fontSize, so 14 is the value a new Text starts with. Quoting it on the
    // next line asks for a text and fails, showing the bare number.
    EXPECT_EQ(Found(e, "expect field Puntaje Text.fontSize 14"), "holds");
    EXPECT_EQ(Found(e, "expect field Puntaje Text.fontSize \"14\""), "14");
    // The type and field names are fine but the label has no InputField, so there is nothing to
    // compare and the check throws.
    EXPECT_THROW(Found(e, "expect field Puntaje InputField.text x"), CommandError);
}

namespace {

// Objects to look at: a pose under a parent, copies, a renderer with two materials and a body,
// images, a sprite renderer and an audio source.
const char* kObjects = R"json({
  "aula": 1, "name": "Objetos",
  "assets": {
    "sprites": [{"name": "Gato-9"}],
    "clips": [{"name": "bien", "length": 0.5}],
    "materials": [{"name": "Rojo", "color": [1, 0, 0, 1]}, {"name": "Azul", "color": [0, 0, 1, 0.5]},
                  {"name": "Ladrillo", "mainTexture": {"asset": "Bandera"}}],
    "textures": [{"name": "Bandera", "width": 2, "height": 2,
                  "pixels": [[[1, 0, 0, 1], [0, 1, 0, 0.5]], [[0, 0, 1], [0.2, 0.4, 0.6, 0]]]}]
  },
  "objects": [
    {"name": "Base", "id": "base", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [
       {"name": "Caja", "id": "caja", "position": [1, 0, 0], "rotation": [0, 10, 0], "scale": [0.5, 1, 1],
        "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "Rojo"}, {"asset": "Azul"}, null]}},
                       {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true}}]},
       {"name": "Bola(Clone)"}, {"name": "Bola(Clone)", "active": false}, {"name": "Bola"}]},
    {"name": "Canvas", "children": [
       {"name": "Foto", "components": [{"type": "Image", "fields": {"sprite": {"asset": "Gato-9"}, "color": [1, 0.5, 0, 1]}}]},
       {"name": "Vacia", "components": [{"type": "Image"}]}]},
    {"name": "Sonido", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "bien"}}}]},
    {"name": "Figura", "components": [{"type": "SpriteRenderer", "fields": {"materials": [{"asset": "Rojo"}], "sprite": {"asset": "Gato-9"}, "color": [0, 1, 0, 1]}}]},
    {"name": "Nada"},
    {"name": "Pared", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "Ladrillo"}]}}]}
  ]
})json";

// Gives each test its own engine with scene 0 loaded from kObjects, so changes one test makes to
// objects, materials or textures do not reach another.
class ObjectExpectations : public ::testing::Test {
protected:
    ObjectExpectations() {
        // The provider has to be in place before LoadNow, which asks it for the scene. On a parse
        // failure it returns the null scene and passes the file error on as text.
        engine.scenes().SetProvider(
            [](Engine& e, int n, std::string& error) {
                FileError fe;
                auto s = LoadSceneText(e, kObjects, "objetos.json", n, fe);
                if (!s) error = fe.Message();
                return s;
            },
            1);
        std::string error;
        // A failed load is recorded with its reason but does not stop the test body, so the first
        // failure printed is the one to read.
        EXPECT_TRUE(engine.LoadNow(0, &error)) << error;
    }
    // The engine must stay declared before the Expectations that refers to it: members are built
    // in this order and destroyed in reverse.
    Engine engine{Registry::Builtin()};
    Expectations e{engine};
};

}  // namespace

// Extra numbers on a line have a place of their own. A fourth number after a vector is the
// tolerance; a fifth before a colour is the slot, and a sixth at the end the tolerance. So `0 255
// 127 0 255 1` means slot 0 and tolerance 1, and holds against 127.5, which is off by 0.5.
TEST_F(ObjectExpectations, WhatHoldsAndWhatIsFound) {
    // No frame runs between this and the checks, so the velocity is read back just as it is set
    // here.
    engine.scene()->FindPath("Base/Caja")->GetComponent<Rigidbody>()->SetVelocity({0, 16.715f, 4});
    struct Case {
        const char* line;
        const char* found;
    };
    // World values combine Caja's pose with Base's. Local x 1 is scaled by 2 and turned 90 degrees
    // about y, giving an offset of (0, 0, -2), and (1, 2, 3) plus that is (1, 2, 1). The turns add
    // up to 90 + 10 = 100 degrees, and the scales multiply to (2 x 0.5, 2 x 1, 2 x 1) = (1, 2, 2).
    // Colour channels are the stored 0..1 values times 255, so 0.5 shows as 127.5.
    const Case cases[] = {
        {"expect position Base/Caja 1 0 0", "holds"},
        {"expect position Base/Caja 1 0 0.001", "[1, 0, 0]"},
        {"expect position Base/Caja 1 0 0.001 0.01", "holds"},
        {"expect position world Base/Caja 1 2 1", "holds"},  // 2 along the parent's turned x
        {"expect position world #base 1 2 3.5", "[1, 2, 3]"},
        {"expect rotation Base/Caja 0 10 0", "holds"},
        {"expect rotation world Base/Caja 0 100 0", "holds"},
        {"expect rotation world Base/Caja 0 -260 0", "holds"},  // the nearest equivalent of 100
        {"expect rotation world Base/Caja 360 100 -360", "holds"},
        {"expect rotation Base/Caja 0 11 0", "[0, 10, 0]"},
        {"expect scale Base/Caja 0.5 1 1", "holds"},
        {"expect scale world Base/Caja 1 2 2", "holds"},
        {"expect scale world Base/Caja 0.5 1 1", "[1, 2, 2]"},
        {"expect velocity Base/Caja 0 16.715 4", "holds"},
        {"expect velocity Base/Caja 0 16.7 4", "[0, 16.715, 4]"},
        {"expect tag #base Player", "holds"},
        {"expect tag Base/Caja Player", "\"Untagged\""},
        {"expect parent Base/Caja Base", "holds"},
        {"expect parent Base/Caja #base", "holds"},
        {"expect parent Base/Caja none", "\"Base\""},
        {"expect parent Base/Caja Canvas", "\"Base\""},
        {"expect parent Base none", "holds"},
        {"expect parent Base Canvas", "none"},
        {"expect exists Base/Caja true", "holds"},
        {"expect exists #caja true", "holds"},
        {"expect exists Base/Nadie false", "holds"},
        {"expect exists #nadie true", "false"},
        {"expect count Base/Bola(Clone) 2", "holds"},  // inactive ones count too
        {"expect count Base/*(Clone) 2", "holds"},
        {"expect count Base/Bola* 3", "holds"},
        {"expect count */Bola 1", "holds"},
        {"expect count * 6", "holds"},  // roots only: "*" never takes a "/"
        {"expect count Canvas/* 1", "2 (\"Canvas/Foto\", \"Canvas/Vacia\")"},
        {"expect count Pelotas/* 0", "holds"},
        {"expect color Canvas/Foto 255 127.5 0 255", "holds"},
        {"expect color Canvas/Foto 255 127 0 255", "[255, 127.5, 0, 255]"},
        {"expect color Canvas/Foto 0 255 127.5 0 255", "holds"},  // a graphic's one colour is slot 0
        {"expect color Canvas/Foto 0 255 127 0 255 1", "holds"},
        {"expect color Canvas/Foto 1 255 127 0 255", "no colour in slot 1 (a UI graphic has one, in slot 0)"},
        {"expect color Figura 255 0 0 255", "holds"},  // a sprite renderer's material, not its tint
        {"expect color Figura 0 255 0 255", "[255, 0, 0, 255]"},
        {"expect color Base/Caja 255 0 0 255", "holds"},
        {"expect color Base/Caja 1 0 0 255 127.5", "holds"},
        {"expect color Base/Caja 1 0 0 255 128", "[0, 0, 255, 127.5]"},
        {"expect color Base/Caja 2 0 0 0 0", "no material in slot 2 (it is empty)"},
        {"expect color Base/Caja 3 0 0 0 0", "no material in slot 3 (the renderer has 3 slots)"},
        {"expect sprite Canvas/Foto Gato-9", "holds"},
        {"expect sprite Canvas/Foto none", "\"Gato-9\""},
        {"expect sprite Canvas/Vacia none", "holds"},
        {"expect sprite Canvas/Vacia Gato-9", "none"},
        {"expect sprite Figura Gato-9", "holds"},
        {"expect playing Sonido true", "holds"},  // it plays on enable
    };
    // None of the rows is a log check, so they share no position and can be reordered or extended
    // freely.
    for (const Case& c : cases) EXPECT_EQ(Found(e, c.line), c.found) << c.line;
}

// The state line `dump` traces: what these expectations read, as their failures show it.
TEST_F(ObjectExpectations, StateLineShowsWhatTheExpectationsRead) {
    engine.scene()->FindPath("Base/Caja")->GetComponent<Rigidbody>()->SetVelocity({0, 1, 0});
    // Parts are searched for instead of the whole line. The world position and rotation are
    // matched only up to their opening bracket, which leaves their computed digits out of this
    // test.
    const std::string caja = ObjectState(*engine.scene()->FindPath("Base/Caja"));
    for (const char* part : {"active=true tag=\"Untagged\" parent=\"Base\" position=[1, 0, 0] world=[",
                             " rotation=[0, 10, 0] world=[", " scale=[0.5, 1, 1] world=[1, 2, 2]",
                             " color=[255, 0, 0, 255] velocity=[0, 1, 0]"})
        EXPECT_NE(caja.find(part), std::string::npos) << part << " in " << caja;
    // The whole line is compared here, which fixes the order of its parts. Vacia has an Image, so
    // colour and sprite appear, even with no sprite set; it has no body or audio source, so
    // velocity and playing are left out.
    EXPECT_EQ(ObjectState(*engine.scene()->FindPath("Canvas/Vacia")),
              "active=true tag=\"Untagged\" parent=\"Canvas\" position=[0, 0, 0] world=[0, 0, 0] "
              "rotation=[0, 0, 0] world=[0, 0, 0] scale=[1, 1, 1] world=[1, 1, 1] color=[255, 255, 255, 255] "
              "sprite=none");
    // Twelve characters are exactly "active=true " with its blank.
    EXPECT_EQ(ObjectState(*engine.scene()->FindPath("Sonido")).substr(0, 12), "active=true ");
    EXPECT_NE(ObjectState(*engine.scene()->FindPath("Sonido")).find(" playing=true"), std::string::npos);
}

// Pixels in 0..255, float channels matching within 1 (1/255) unless told; rows from the bottom.
TEST_F(ObjectExpectations, TexturePixels) {
    struct Case {
        const char* line;
        const char* found;
    };
    // The first row of "pixels" in kObjects is y 0, so (1, 0) is [0, 1, 0, 0.5], or 0 255 0 127.5.
    // An alpha of 128 is off by 0.5 and holds, 129 is off by 1.5 and fails, and a given tolerance
    // of 0.1 makes 128 fail too. A pixel written with three channels, such as (0, 1), has alpha
    // 255. Coordinates outside the texture are a mismatch with a found text, not an error.
    const Case cases[] = {
        {"expect pixel Bandera 0 0 255 0 0 255", "holds"},
        {"expect pixel Bandera 1 0 0 255 0 127.5", "holds"},
        {"expect pixel Bandera 1 0 0 255 0 128", "holds"},  // within 1/255
        {"expect pixel Bandera 1 0 0 255 0 129", "[0, 255, 0, 127.5]"},
        {"expect pixel Bandera 1 0 0 255 0 128 0.1", "[0, 255, 0, 127.5]"},
        {"expect pixel Bandera 0 1 0 0 255 255", "holds"},
        {"expect pixel Bandera 1 1 51 102 153 0", "holds"},
        {"expect pixel Pared/_MainTex 0 0 255 0 0 255", "holds"},  // a renderer's material texture
        {"expect pixel Bandera 2 0 0 0 0 0", "no such pixel (the texture is 2 x 2)"},
        {"expect pixel Bandera 0 -1 0 0 0 0", "no such pixel (the texture is 2 x 2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(e, c.line), c.found) << c.line;
    // The lookup yields the same texture that Pared's material uses, so painting it here shows
    // through `Pared/_MainTex` without reloading anything.
    auto texture = engine.scene()->assets().Find<Texture2D>("Bandera");
    texture->SetPixel(0, 0, Color{0, 0, 0, 1});
    EXPECT_EQ(Found(e, "expect pixel Pared/_MainTex 0 0 0 0 0 255"), "holds");
    // A texture slot the material does not fill and a name that is no texture both throw, unlike a
    // coordinate outside an existing texture.
    EXPECT_THROW(Found(e, "expect pixel Pared/_DrawingTex 0 0 0 0 0 0"), CommandError);
    EXPECT_THROW(Found(e, "expect pixel Nadie 0 0 0 0 0 0"), CommandError);
}

TEST_F(ObjectExpectations, ColoursFollowTheRenderersOwnCopy) {
    Renderer* renderer = engine.scene()->FindPath("Base/Caja")->GetComponent<Renderer>();
    // Asking for material() gives the renderer a copy of its own. The check must read that copy
    // and find green, while the shared "Rojo" asset stays red for whoever else uses it.
    renderer->material().color = Color::Green();
    EXPECT_EQ(Found(e, "expect color Base/Caja 0 255 0 255"), "holds");
    EXPECT_EQ(engine.scene()->assets().Find<Material>("Rojo")->color, Color::Red());  // the shared one is as it was
    Image* image = engine.scene()->FindPath("Canvas/Foto")->GetComponent<Image>();
    // Both sprites are cleared, so neither is left for the check to find.
    image->overrideSprite = nullptr;
    image->sprite = nullptr;
    EXPECT_EQ(Found(e, "expect sprite Canvas/Foto none"), "holds");
}

TEST_F(ObjectExpectations, PlayingEndsWithTheClipAndAtStop) {
    EXPECT_EQ(Found(e, "expect playing Sonido true"), "holds");
    // The clip lasts 0.5 s, so 0.6 s at 60 frames a second, about 36 frames, runs past its end.
    engine.Run(0.6, 60);
    EXPECT_EQ(Found(e, "expect playing Sonido true"), "false");
    AudioSource* source = engine.scene()->FindPath("Sonido")->GetComponent<AudioSource>();
    // Play and Stop take effect on the check at once, with no frame run in between.
    source->Play();
    EXPECT_EQ(Found(e, "expect playing Sonido true"), "holds");
    source->Stop();
    EXPECT_EQ(Found(e, "expect playing Sonido false"), "holds");
}

// The rows either name an object that does not exist (Nadie, #nadie) or one without the component
// asked about. Nada exists but has no components, and Base/Caja has a renderer that shows no
// sprite. Even `parent ... none` throws for a missing object, so absence does not count as having
// no parent.
TEST_F(ObjectExpectations, WhatIsNotThereIsAnError) {
    const char* lines[] = {
        "expect position Nadie 0 0 0",      "expect velocity Nada 0 0 0",  "expect color Nada 0 0 0 0",
        "expect color Nada 0 0 0 0 0",      "expect sprite Nada x",        "expect sprite Base/Caja x",
        "expect playing Nada true",         "expect tag #nadie x",          "expect parent Nadie none",
    };
    for (const char* line : lines) EXPECT_THROW(Found(e, line), CommandError) << line;
    // The list above contains this same line, so if nothing were thrown the loop would already
    // have failed; this block only checks the wording.
    try {
        Found(e, "expect color Nada 0 0 0 0");
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "\"Nada\" has no UI graphic or renderer");
    }
}

// A star takes any run of characters, including none, but stops at a slash, so a pattern matches
// only paths with the same number of names.
TEST(PathPatterns, StarsStayInsideOneName) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"Canvas/Bola", "Canvas/Bola", true},        {"Canvas/Bola", "Canvas/Bol", false},
        {"Canvas/*", "Canvas/Bola", true},           {"Canvas/*", "Canvas/Bola/Sombra", false},
        {"Canvas/*", "Canvas/", true},               {"*", "Canvas/Bola", false},
        {"*/*", "Canvas/Bola", true},                {"*(Clone)", "Bola(Clone)", true},
        {"*(Clone)", "Bola(Clone)(Clone)", true},    {"*(Clone)", "Bola", false},
        {"B*a*(Clone)", "Bolas(Clone)", true},       {"B*a*(Clone)", "Bolos(Clone)", false},
        {"*a/b", "aa/b", true},                      {"*a/*", "ba/a/x", false},
        {"**", "", true},                            {"", "", true},
        {"a*", "", false},                           {"Canvas/*/Sombra", "Canvas/Bola/Sombra", true},
    };
    for (const Case& c : cases) EXPECT_EQ(PathMatches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}
