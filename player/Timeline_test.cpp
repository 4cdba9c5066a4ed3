#include "player/Timeline.h"

#include <gtest/gtest.h>

#include <random>

using namespace aula;

namespace {

Timeline Parse(const std::string& text) {
    TimelineError error;
    auto t = ParseTimeline(text, "t.timeline", error);
    EXPECT_TRUE(t) << error.Text();
    return t ? *t : Timeline{};
}

Command One(const std::string& line) {
    Timeline t = Parse(line);
    EXPECT_EQ(t.commands.size(), 1u) << line;
    return t.commands.empty() ? Command{} : t.commands[0];
}

}  // namespace

TEST(Timeline, DesignExampleParses) {
    const char* text = R"(build content/build.json 3        # optional: build and scene
seed 7
fps 60
run 2.5                           # advance 2.5 s
frames 3
click Canvas/Bar/Siguiente
press 640 360 | move 700 360 | release
touch 0 began 640 360 | touch 0 moved 650 360 | touch 0 ended
key Space | hold Space | unhold Space
axis Horizontal 1
type Canvas/Texto/Campo_6 "Otoño"
call Canvas/Bar BarNavegacion.Actividad 2
set Canvas/Zoom Slider.value 20
event Canvas/ImageTarget_NUVA found
timescale 0
expect log "Emparejados"
expect text Canvas/Puntaje "6/9"
expect active Canvas/Actividad true
expect cue 1
expect scene 1
expect setting Recurso 3
expect field Canvas/Juego BehaviourButtons._aciertos 7
)";
    Timeline t = Parse(text);
    ASSERT_EQ(t.commands.size(), 28u);
    std::vector<CommandKind> kinds;
    for (auto& c : t.commands) kinds.push_back(c.kind);
    using K = CommandKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Build, K::Seed, K::Fps, K::Run, K::Frames, K::Click, K::Press, K::Move,
                                     K::Release, K::Touch, K::Touch, K::Touch, K::Key, K::Hold, K::Unhold, K::Axis,
                                     K::Type, K::Call, K::Set, K::Event, K::Timescale, K::ExpectLog,
                                     K::ExpectText, K::ExpectActive, K::ExpectCue, K::ExpectScene,
                                     K::ExpectSetting, K::ExpectField}));
    // Commands on one line share its number.
    EXPECT_EQ(t.commands[6].line, 7);
    EXPECT_EQ(t.commands[8].line, 7);
    EXPECT_EQ(t.commands.back().line, 22);
    ASSERT_NE(t.BuildLine(), nullptr);
    EXPECT_EQ(t.BuildLine()->path, "content/build.json");
    EXPECT_EQ(t.BuildLine()->whole, 3);
}

TEST(Timeline, CommandFields) {
    Command c = One("build b.json");
    EXPECT_EQ(c.whole, -1);

    c = One("run 2.5");
    EXPECT_DOUBLE_EQ(c.number, 2.5);

    c = One("touch 2 ended");
    EXPECT_EQ(c.whole, 2);
    EXPECT_EQ(c.phase, TouchPhase::Ended);
    EXPECT_FALSE(c.hasPoint);

    c = One("touch 0 moved 650 -3.5");
    EXPECT_TRUE(c.hasPoint);
    EXPECT_FLOAT_EQ(c.point.x, 650);
    EXPECT_FLOAT_EQ(c.point.y, -3.5f);

    c = One("type \"Canvas/Campo con espacio\" \"di \\\"hola\\\" \\\\ ya\"");
    EXPECT_EQ(c.path, "Canvas/Campo con espacio");
    EXPECT_EQ(c.text, "di \"hola\" \\ ya");

    c = One("call Canvas/Bar Recursos.MODULO_4.Juego.Mostrar");
    EXPECT_EQ(c.type, "Recursos.MODULO_4.Juego");  // split at the last point
    EXPECT_EQ(c.member, "Mostrar");
    EXPECT_EQ(c.arg.kind, ArgLiteral::Kind::None);

    c = One("call Canvas/Panel SetActive false");
    EXPECT_EQ(c.type, "");
    EXPECT_EQ(c.member, "SetActive");
    EXPECT_EQ(c.arg.kind, ArgLiteral::Kind::Bool);

    c = One("expect log \"a | b # c\"   # a comment | not a command");
    EXPECT_EQ(c.text, "a | b # c");

    c = One("expect setting Nombre \"3\"");
    EXPECT_EQ(c.value, nlohmann::json("3"));
    c = One("expect setting Nivel 2.5");
    EXPECT_EQ(c.value, nlohmann::json(2.5));

    // UTF-8 and other bytes are kept as they are.
    c = One("expect text Canvas/Título \"Año \xff\xfe\"");
    EXPECT_EQ(c.path, "Canvas/Título");
    EXPECT_EQ(c.text, "Año \xff\xfe");

    // A BOM and CR line ends are not part of the commands.
    Timeline t = Parse("\xEF\xBB\xBFseed 1\r\nframes 2\r\n");
    ASSERT_EQ(t.commands.size(), 2u);
    EXPECT_EQ(t.commands[1].whole, 2);
}

TEST(Timeline, CallArguments) {
    struct Case {
        const char* line;
        ArgLiteral::Kind kind;
        const char* text;
        double number;
    };
    using K = ArgLiteral::Kind;
    const Case cases[] = {
        {"call A T.Op 2", K::Int, "2", 2},
        {"call A T.Op -3", K::Int, "-3", -3},
        {"call A T.Op 1.5", K::Number, "1.5", 1.5},
        {"call A T.Op true", K::Bool, "true", 0},
        {"call A T.Op \"true\"", K::String, "true", 0},
        {"call A T.Op Canvas/Otro", K::Word, "Canvas/Otro", 0},
        {"call A T.Op nan", K::Word, "nan", 0},
        {"event A found", K::None, "", 0},
        {"event A Mostrar 4", K::Int, "4", 4},
    };
    for (const Case& c : cases) {
        Command cmd = One(c.line);
        EXPECT_EQ(cmd.arg.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.arg.text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(cmd.arg.number, c.number) << c.line;
    }
}

TEST(Timeline, ValuesAreJsonOrOneWord) {
    struct Case {
        const char* line;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"set A Slider.value 20", 20},
        {"set A Slider.value -0.25", -0.25},
        {"set A Toggle.isOn true", true},
        {"set A T.ref null", nullptr},
        {"set A T.color [1, 0.5, 0, 1]", nlohmann::json::array({1, 0.5, 0, 1})},
        {"set A T.obj {\"ref\": \"Canvas/B c\"}", nlohmann::json{{"ref", "Canvas/B c"}}},
        {"set A Text.text \"Hola mundo\"", "Hola mundo"},
        {"set A Text.text Hola", "Hola"},
        {"set A T.kind Desempeño", "Desempeño"},
        {"expect field A T.f \"a|b\" | frames 1", "a|b"},
        {"expect field A T.f \"\xff\"", "\xff"},  // not JSON (not UTF-8): the quoted text as it is
    };
    for (const Case& c : cases) {
        Timeline t = Parse(c.line);
        ASSERT_FALSE(t.commands.empty()) << c.line;
        EXPECT_EQ(t.commands[0].value, c.value) << c.line;
    }
}

TEST(Timeline, BadLinesNameTheLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", 1, "expected a command (build, seed, fps, run, frames, timescale, click, press, move, release, "
                      "touch, key, hold, unhold, axis, type, call, set, event, screenshot or expect), found \"jump\""},
        {"seed 1\n\nrun abc", 3, "expected seconds to run (0 to 3600), found \"abc\""},
        {"run -1", 1, "expected seconds to run (0 to 3600), found \"-1\""},
        {"run inf", 1, "expected seconds to run (0 to 3600), found \"inf\""},
        {"run 4000", 1, "expected seconds to run (0 to 3600), found \"4000\""},
        {"run", 1, "expected seconds to run (0 to 3600), found the end of the command"},
        {"run 1 2", 1, "expected the end of the command, found \"2\""},
        {"frames 2.5", 1, "expected a number of frames (0 to 1000000), found \"2.5\""},
        {"frames \"3\"", 1, "expected a number of frames (0 to 1000000), found \"3\""},
        {"fps 0", 1, "expected frames per second (more than 0, at most 1000), found \"0\""},
        {"seed -4", 1, "expected a seed (a whole number from 0), found \"-4\""},
        {"press 10", 1, "expected a y position in pixels, found the end of the command"},
        {"release now", 1, "expected the end of the command, found \"now\""},
        {"touch 0 began", 1, "expected an x position in pixels, found the end of the command"},
        {"touch 0 lifted 1 2", 1,
         "expected a touch phase (began, moved, stationary, ended or canceled), found \"lifted\""},
        {"touch 0 ended 5", 1, "expected a y position in pixels, found the end of the command"},
        {"call A Op", 1, "expected Type.Operation, found \"Op\""},
        {"call A .Op", 1, "expected Type.Operation, found \".Op\""},
        {"call A T.Op 1 2", 1, "expected the end of the command, found \"2\""},
        {"set A T.f", 1, "expected a value, found the end of the command"},
        {"set A T.f 1 2", 1, "expected a value (JSON, or a single word), found \"1 2\""},
        {"set A T.f [1, 2", 1, "expected a value (JSON, or a single word), found \"[1, 2\""},
        {"expect", 1, "expected log, text, active, cue, scene, setting, field or pixel after expect, found the end of "
                      "the command"},
        {"expect colour A red", 1, "expected log, text, active, cue, scene, setting, field or pixel after expect, "
                                   "found \"colour\""},
        {"expect active A yes", 1, "expected true or false, found \"yes\""},
        {"expect cue one", 1, "expected a cue number, found \"one\""},
        {"expect text A", 1, "expected a text, found the end of the command"},
        {"expect log \"open", 1, "expected a closing \" for the quoted string"},
        {"expect log \"a\\nb\"", 1, "expected \\\" or \\\\ after a backslash in a quoted string"},
        {"expect log \"a\"b", 1, "expected a space after the closing \""},
        {"key Sp\"ace\"", 1, "expected a quote only at the start of a word"},
        {"frames 1 |", 1, "expected a command after |"},
        {"| frames 1", 1, "expected a command before |"},
        {"frames 1 || frames 2", 1, "expected a command before |"},
        {"click \"\"", 1, "expected an object path, found \"\""},
        {"seed 1\nbuild b.json", 2, "expected build only once, as the first command"},
        {"expect pixel 640", 1, "expected a y position in reference pixels (0 to 719), found the end of the command"},
        {"expect pixel 1280 0 1 2 3", 1, "expected an x position in reference pixels (0 to 1279), found \"1280\""},
        {"expect pixel 0 0 256 0 0", 1, "expected a red value (0 to 255), found \"256\""},
        {"expect pixel 0 0 1 2 3 4 5", 1, "expected the end of the command, found \"5\""},
        {"screenshot", 1, "expected a screenshot name, found the end of the command"},
        {"screenshot ../pares", 1, "expected a screenshot name without folders, found \"../pares\""},
        {"screenshot a/b", 1, "expected a screenshot name without folders, found \"a/b\""},
        {"set A T.f " + std::string(100, '[') + std::string(100, ']'), 1,
         "expected a JSON value nested at most 64 deep"},
    };
    for (const Case& c : cases) {
        TimelineError error;
        auto t = ParseTimeline(c.text, "dir/t.timeline", error);
        EXPECT_FALSE(t) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.Text(), "dir/t.timeline:" + std::to_string(c.line) + ": " + c.message);
    }
}

TEST(Timeline, PixelsAndScreenshots) {
    Timeline t = Parse("expect pixel 640 360 57 181 74 | expect pixel 0.5 719 0 0 255 30 | screenshot pares-inicio");
    ASSERT_EQ(t.commands.size(), 3u);
    EXPECT_EQ(t.commands[0].kind, CommandKind::ExpectPixel);
    EXPECT_EQ(t.commands[0].point.x, 640);
    EXPECT_EQ(t.commands[0].point.y, 360);
    EXPECT_EQ(t.commands[0].value, nlohmann::json::array({57, 181, 74, 8}));  // the default tolerance
    EXPECT_EQ(t.commands[1].point.x, 0.5f);
    EXPECT_EQ(t.commands[1].value, nlohmann::json::array({0, 0, 255, 30}));
    EXPECT_EQ(t.commands[2].kind, CommandKind::Screenshot);
    EXPECT_EQ(t.commands[2].text, "pares-inicio");
}

TEST(Timeline, CommentsAndBlankLines) {
    Timeline t = Parse("# only a comment\n\n   \t\nframes 1 # trailing\n#frames 2\n");
    ASSERT_EQ(t.commands.size(), 1u);
    EXPECT_EQ(t.commands[0].line, 4);
    EXPECT_EQ(t.commands[0].source, "frames 1");
}

TEST(Timeline, MissingFileIsAnError) {
    TimelineError error;
    EXPECT_FALSE(LoadTimelineFile("/nonexistent/x.timeline", error));
    EXPECT_EQ(error.Text(), "/nonexistent/x.timeline:0: cannot read the timeline file");
}

// Any bytes give a timeline or an error, never a crash or a hang.
TEST(Timeline, ArbitraryBytesNeverCrash) {
    const std::string alphabet = "run frames 0123456789.-e \"\\|#[]{}\n\r\tset A T.f expect field log touch \xff";
    std::mt19937 gen(1);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        size_t n = gen() % 80;
        for (size_t k = 0; k < n; ++k)
            text += (gen() % 8 == 0) ? static_cast<char>(gen() % 256) : alphabet[gen() % alphabet.size()];
        TimelineError error;
        auto t = ParseTimeline(text, "f", error);
        if (!t) {
            EXPECT_GE(error.line, 1);
        }
    }
}
