#include "engine/storage/Settings.h"
#include "player/Expectations.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/Targets.h"

using namespace aula;
using json = nlohmann::json;

namespace {

Command Expect(const std::string& line) {
    TimelineError error;
    auto t = ParseTimeline(line, "t", error);
    EXPECT_TRUE(t) << error.Text();
    return t && !t->commands.empty() ? t->commands[0] : Command{};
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

    Engine other(Registry::Builtin());
    Expectations fresh(other);
    EXPECT_EQ(Found(fresh, "expect log x"), "no such line (the log has 0 lines)");
}

TEST(Expectations, NumbersMatchWithinTolerance) {
    struct Case {
        json expected, found;
        bool near;
    };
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
    for (const Case& c : cases) EXPECT_EQ(JsonNear(c.expected, c.found), c.near) << c.expected << " vs " << c.found;
}

TEST(Expectations, ShownValues) {
    EXPECT_EQ(ShowJson(json(0.10000000149011612)), "0.1");
    EXPECT_EQ(ShowJson(json(12)), "12");
    EXPECT_EQ(ShowJson(json("di \"sí\"")), "\"di \\\"sí\\\"\"");
    EXPECT_EQ(ShowJson(json::array({1, 0.5, "x", nullptr})), "[1, 0.5, \"x\", null]");
    EXPECT_EQ(ShowJson(json{{"ref", "Canvas"}}), "{\"ref\": \"Canvas\"}");
}

TEST(Expectations, SettingsCompareByKind) {
    Engine engine(Registry::Builtin());
    Expectations e(engine);
    engine.settings().SetInt("Recurso", 3);
    engine.settings().SetFloat("Volumen", 0.5f);
    engine.settings().SetString("Nombre", "Ana");
    engine.settings().SetString("Numero", "3");
    struct Case {
        const char* line;
        const char* found;
    };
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
    EXPECT_EQ(Found(e, "expect scene 0"), "no scene");
    Scene& scene = engine.NewScene("Prueba", 2);
    Object* canvas = scene.CreateObject("Canvas");
    Object* label = scene.CreateObject("Puntaje", canvas);
    label->AddComponent<Text>()->text = "6/9";
    Object* field = scene.CreateObject("Campo", canvas);
    field->AddComponent<InputField>()->SetText("Otoño");
    Object* hidden = scene.CreateObject("Oculto", canvas);
    Object* child = scene.CreateObject("Hijo", hidden);
    hidden->SetActive(false);

    EXPECT_EQ(Found(e, "expect text Canvas/Puntaje \"6/9\""), "holds");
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
    engine.trace().Emit("cue", "2");
    engine.trace().Emit("cue", "1");
    EXPECT_EQ(Found(e, "expect cue 1"), "holds");
    EXPECT_EQ(Found(e, "expect cue 2"), "1");
    EXPECT_THROW(Found(e, "expect text Canvas/Nada x"), CommandError);
    EXPECT_THROW(Found(e, "expect active Nada true"), CommandError);
}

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
    EXPECT_EQ(Found(e, "expect field Puntaje Text.color [1, 0.5, 0.001, 1]"), "[1, 0.5, 0, 1]");
    EXPECT_EQ(Found(e, "expect field Puntaje Text.fontSize 14"), "holds");
    EXPECT_EQ(Found(e, "expect field Puntaje Text.fontSize \"14\""), "14");
    EXPECT_THROW(Found(e, "expect field Puntaje InputField.text x"), CommandError);
}
