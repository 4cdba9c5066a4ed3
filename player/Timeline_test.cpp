/*
 * Checks the timeline parser from the outside: text goes in, and the resulting commands, or the
 * TimelineError, are compared with hand-written expectations. No command is ever run, so only the
 * grammar, the limits and the messages are pinned here. Valid text flows through Parse, then One
 * for a single command, then OneAs, which unwraps the variant down to the command's struct. Text
 * that must fail goes straight to ParseTimeline, because Parse records a test failure when nothing
 * comes back. The tests share no state and can run in any order.
 */
#include "player/Timeline.h"

#include <gtest/gtest.h>

#include <random>

using namespace aula;

namespace {

// Uses EXPECT rather than ASSERT because googletest's fatal assertions only work in functions
// returning void. After a failure the caller goes on with an empty Timeline, so a test that
// indexes commands should check their number first.
Timeline Parse(const std::string& text) {
    TimelineError error;
    auto t = ParseTimeline(text, "t.timeline", error);
    EXPECT_TRUE(t) << error.Text();
    return t ? *t : Timeline{};
}

// With several commands on the line the first is returned after the failure is recorded. With
// none, the default Command holds an empty cmd::Build, the variant's first alternative, so a
// caller still gets something to read.
Command One(const std::string& line) {
    Timeline t = Parse(line);
    EXPECT_EQ(t.commands.size(), 1u) << line;
    return t.commands.empty() ? Command{} : t.commands[0];
}

// The one command of the line, as the struct of its kind (a default one, and a failure, when the
// line parsed as another kind).
template <class T>
T OneAs(const std::string& line) {
    Command c = One(line);
    // An expectation sits two variants deep, CommandBody then Expectation, while other commands
    // sit one deep. The choice must be made at compile time, since std::get_if<T> does not compile
    // on a variant that lacks T.
    if constexpr (std::is_constructible_v<Expectation, T>) {
        const Expectation* e = c.As<Expectation>();
        const T* t = e ? std::get_if<T>(e) : nullptr;
        EXPECT_TRUE(t) << line;
        // Returned by value because t points into the local c, which ends with this function.
        return t ? *t : T{};
    } else {
        const T* t = c.As<T>();
        EXPECT_TRUE(t) << line;
        return t ? *t : T{};
    }
}

// Which alternative of CommandBody a command is, expectations told apart by their own kind.
template <class T>
std::pair<size_t, size_t> KindOf() {
    // The pair keeps expectations apart, since they share one index in CommandBody. Frames gives
    // {4, 0} and ExpectText gives {24, 1}: alternative 24 is Expectation, and ExpectText is number
    // 1 inside it.
    if constexpr (std::is_constructible_v<Expectation, T>)
        return {CommandBody(Expectation(T{})).index(), Expectation(T{}).index()};
    else
        return {CommandBody(T{}).index(), 0};
}
// The pack expands in the order the types are written, so the result can be compared element by
// element with a timeline's commands.
template <class... T>
std::vector<std::pair<size_t, size_t>> KindsOf() {
    return {KindOf<T>()...};
}
// The run-time counterpart of KindOf<T>(). Both must build the pair the same way, with 0 as the
// second number for a plain command, or equal kinds would compare as different.
std::pair<size_t, size_t> KindOf(const Command& c) {
    const Expectation* e = c.As<Expectation>();
    return {c.body.index(), e ? e->index() : 0};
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
    std::vector<std::pair<size_t, size_t>> kinds;
    for (auto& c : t.commands) kinds.push_back(KindOf(c));
    using namespace aula::cmd;
    // The parentheses around KindsOf are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas between the template arguments.
    EXPECT_EQ(kinds, (KindsOf<cmd::Build, Seed, Fps, cmd::Run, Frames, Click, Press, Move, Release, cmd::Touch,
                              cmd::Touch, cmd::Touch, Key, Hold, Unhold, Axis, cmd::Type, Call, Set, cmd::Event,
                              Timescale, ExpectLog, ExpectText, ExpectActive, ExpectCue, ExpectScene, ExpectSetting,
                              ExpectField>()));
    // Commands on one line share its number.
    EXPECT_EQ(t.commands[6].line, 7);
    // Index 8 is `release`, the third command after `press` at 6 and `move` at 7, so the number
    // must hold across the whole line and not just for its first command.
    EXPECT_EQ(t.commands[8].line, 7);
    EXPECT_EQ(t.commands.back().line, 22);
    ASSERT_NE(t.BuildLine(), nullptr);
    EXPECT_EQ(t.BuildLine()->path, "content/build.json");
    EXPECT_EQ(t.BuildLine()->scene, 3);
}

TEST(Timeline, CommandFields) {
    // A scene left out stays at -1, which keeps it distinct from scene 0.
    EXPECT_EQ(OneAs<cmd::Build>("build b.json").scene, -1);
    EXPECT_DOUBLE_EQ(OneAs<cmd::Run>("run 2.5").seconds, 2.5);

    // `ended` may come without a point, and the empty optional then stands for the finger's
    // present position. A point is given whole or not at all: one coordinate alone is an error in
    // the bad-line cases.
    auto touch = OneAs<cmd::Touch>("touch 2 ended");
    EXPECT_EQ(touch.finger, 2);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_FALSE(touch.point);

    touch = OneAs<cmd::Touch>("touch 0 moved 650 -3.5");
    // Fatal because the optional is dereferenced next. The point shows that touch coordinates may
    // be fractional and negative; the parser does not hold them to the screen.
    ASSERT_TRUE(touch.point);
    EXPECT_FLOAT_EQ(touch.point->x, 650);
    EXPECT_FLOAT_EQ(touch.point->y, -3.5f);

    auto type = OneAs<cmd::Type>("type \"Canvas/Campo con espacio\" \"di \\\"hola\\\" \\\\ ya\"");
    EXPECT_EQ(type.path, "Canvas/Campo con espacio");
    EXPECT_EQ(type.text, "di \"hola\" \\ ya");

    auto call = OneAs<cmd::Call>("call Canvas/Bar Recursos.MODULO_4.Juego.Mostrar");
    EXPECT_EQ(call.type, "Recursos.MODULO_4.Juego");  // split at the last point
    EXPECT_EQ(call.op, "Mostrar");
    EXPECT_EQ(call.arg.kind, ArgLiteral::Kind::None);

    // SetActive is accepted without a type, and the empty type marks it as the object's own
    // operation. Another bare operation such as `call A Op` is refused with "expected
    // Type.Operation".
    call = OneAs<cmd::Call>("call Canvas/Panel SetActive false");
    EXPECT_EQ(call.type, "");
    EXPECT_EQ(call.op, "SetActive");
    EXPECT_EQ(call.arg.kind, ArgLiteral::Kind::Bool);

    // Inside quotes | and # are plain text. The comment after them holds a | too, so the comment
    // has to be dropped before it could split the line; otherwise One would count two commands.
    EXPECT_EQ(OneAs<cmd::ExpectLog>("expect log \"a | b # c\"   # a comment | not a command").text, "a | b # c");

    // Quotes decide the type: "3" stays a text although it looks like a number, while the bare 2.5
    // below becomes a number.
    EXPECT_EQ(OneAs<cmd::ExpectSetting>("expect setting Nombre \"3\"").value, nlohmann::json("3"));
    EXPECT_EQ(OneAs<cmd::ExpectSetting>("expect setting Nivel 2.5").value, nlohmann::json(2.5));

    // UTF-8 and other bytes are kept as they are.
    auto text = OneAs<cmd::ExpectText>("expect text Canvas/Título \"Año \xff\xfe\"");
    // The two bytes \xff\xfe are not valid UTF-8, so a parser that decoded or repaired its input
    // would fail here. Texts and paths are handled as raw bytes.
    EXPECT_EQ(text.path, "Canvas/Título");
    EXPECT_EQ(text.text, "Año \xff\xfe");

    // Ids name objects as in scene files.
    EXPECT_EQ(OneAs<cmd::Click>("click #siguiente").path, "#siguiente");

    // A BOM and CR line ends are not part of the commands.
    Timeline t = Parse("\xEF\xBB\xBFseed 1\r\nframes 2\r\n");
    // If the BOM stayed, the first word would not read as `seed`; if the CR stayed, it would stick
    // to the number before it.
    ASSERT_EQ(t.commands.size(), 2u);
    ASSERT_TRUE(t.commands[1].As<cmd::Frames>());
    EXPECT_EQ(t.commands[1].As<cmd::Frames>()->count, 2);
}

TEST(Timeline, CallArguments) {
    struct Case {
        const char* line;
        ArgLiteral::Kind kind;
        const char* text;
        double number;
    };
    using K = ArgLiteral::Kind;
    // The text field holds the literal as written for numbers and bools too, and number is filled
    // for Int as well as Number. Quotes turn true from a Bool into a String, and nan counts as a
    // word, not as a number.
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
        Command command = One(c.line);
        const ArgLiteral* arg = nullptr;
        // At most one of the two lookups matches. The pointer reaches into command, which is why
        // the parsed command is kept in a named local for the whole loop body.
        if (auto* call = command.As<cmd::Call>()) arg = &call->arg;
        if (auto* event = command.As<cmd::Event>()) arg = &event->arg;
        ASSERT_TRUE(arg) << c.line;
        EXPECT_EQ(arg->kind, c.kind) << c.line;
        EXPECT_EQ(arg->text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(arg->number, c.number) << c.line;
    }
}

TEST(Timeline, ValuesAreJsonOrOneWord) {
    struct Case {
        const char* line;
        nlohmann::json value;
    };
    // Bare words that are not JSON become JSON strings, while 20, true and null keep their JSON
    // types. In the expected values, nlohmann reads a braced pair that starts with a string as an
    // object, so the colour has to ask for an array by name.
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
        // Parse is used instead of One because the case with "a|b" holds a second command after
        // the real separator, and One would report that as a failure. Only the first command is
        // looked at.
        Timeline t = Parse(c.line);
        ASSERT_FALSE(t.commands.empty()) << c.line;
        const Command& command = t.commands[0];
        const nlohmann::json* value = nullptr;
        if (auto* set = command.As<cmd::Set>()) value = &set->value;
        if (auto* e = command.As<Expectation>())
            if (auto* field = std::get_if<cmd::ExpectField>(e)) value = &field->value;
        ASSERT_TRUE(value) << c.line;
        // nlohmann compares numbers by value, so 20 and 20.0 are equal here. This test therefore
        // does not pin integer against float; SettingValuesAsWritten does that with a separate
        // check of the type.
        EXPECT_EQ(*value, c.value) << c.line;
    }
}

TEST(Timeline, BadLinesNameTheLineAndWhatWasExpected) {
    struct Case {
        // A std::string rather than a const char*, because the nesting case builds its text at run
        // time: 100 opening and 100 closing brackets, past the limit of 64.
        std::string text;
        int line;
        std::string message;
    };
    const std::string kExpectChoices =
        "expected log, text, active, cue, scene, setting, field, position, rotation, scale, velocity, tag, parent, "
        "exists, count, color, sprite, pixel or playing after expect";
    const Case cases[] = {
        {"jump 3", 1, "expected a command (build, seed, fps, run, frames, timescale, click, press, move, release, "
                      "touch, key, hold, unhold, axis, type, call, set, event, stick, onscreen, dump, screenshot, "
                      "setting or expect), "
                      "found \"jump\""},
        {"dump", 1, "expected an object path, found the end of the command"},
        {"press 1e39 0", 1, "expected an x position in pixels, found \"1e39\""},
        {"axis Horizontal -1e39", 1, "expected an axis value, found \"-1e39\""},
        {"expect position A 0 0 3.5e38", 1, "expected a z value, found \"3.5e38\""},
        {"stick A 0", 1, "expected a vertical deflection (-1 to 1), found the end of the command"},
        {"stick A 1.5 0", 1, "expected a horizontal deflection (-1 to 1), found \"1.5\""},
        {"onscreen Vertical -2", 1, "expected an axis value (-1 to 1), found \"-2\""},
        {"expect pixel Lienzo 1 2 0 0 0", 1, "expected a colour channel (0 to 255), found the end of the command"},
        {"expect pixel Lienzo 1.5 2 0 0 0 0", 1, "expected a pixel's x (a whole number), found \"1.5\""},
        {"setting", 1, "expected a setting key, found the end of the command"},
        {"setting a", 1, "expected a value, found the end of the command"},
        {"setting a 1 2", 1, "expected the end of the command, found \"2\""},
        {"setting a 1e39", 1,
         "expected a value (a whole number, a number within a float's range, or a text), found \"1e+39\""},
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
        {"expect", 1, kExpectChoices + ", found the end of the command"},
        {"expect colour A red", 1, kExpectChoices + ", found \"colour\""},
        {"expect position A 1 2", 1, "expected a z value, found the end of the command"},
        {"expect position world A 1 2 3 -1", 1, "expected a tolerance (0 or more), found \"-1\""},
        {"expect rotation A 1 2 3 0.1 9", 1, "expected the end of the command, found \"9\""},
        {"expect velocity world A 1 2 3", 1, "expected an x value, found \"A\""},
        {"expect parent A", 1, "expected the parent's path, or none, found the end of the command"},
        {"expect exists A maybe", 1, "expected true or false, found \"maybe\""},
        {"expect count A/* -1", 1, "expected a number of objects (from 0), found \"-1\""},
        {"expect color A 1 2 3", 1,
         "expected a colour R G B A in 0..255, after a material slot or not, and a tolerance after both, found 3 "
         "numbers"},
        {"expect color A 0 1 2 3 4 5 6", 1,
         "expected a colour R G B A in 0..255, after a material slot or not, and a tolerance after both, found 7 "
         "numbers"},
        {"expect color A 1.5 1 2 3 4", 1, "expected a material slot (a whole number from 0), found \"1.5\""},
        {"expect color A 0 256 2 3 4", 1, "expected a colour channel (0 to 255), found \"256\""},
        {"expect color A 0 255 2 3 4 x", 1, "expected a tolerance (0 or more), found \"x\""},
        {"expect sprite A", 1, "expected a sprite name, or none, found the end of the command"},
        {"expect playing A yes", 1, "expected true or false, found \"yes\""},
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
        {"set A T.f " + std::string(100, '[') + std::string(100, ']'), 1,
         "expected a JSON value nested at most 64 deep"},
    };
    for (const Case& c : cases) {
        // A fresh error for each case, so a line or message left by an earlier case cannot make a
        // later one pass.
        TimelineError error;
        auto t = ParseTimeline(c.text, "dir/t.timeline", error);
        EXPECT_FALSE(t) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        // Text() must keep the file name as it was passed, folder included, so the result can be
        // found from the message alone.
        EXPECT_EQ(error.Text(), "dir/t.timeline:" + std::to_string(c.line) + ": " + c.message);
    }
}

TEST(Timeline, FramePixelsAndScreenshots) {
    // A number right after `pixel` selects the drawn frame, a name selects a texture. Five numbers
    // are x, y, red, green and blue with the tolerance left at its default; a sixth number sets
    // it.
    Timeline t = Parse("expect pixel 640 360 57 181 74 | expect pixel 0.5 719 0 0 255 30 | screenshot pares-inicio");
    ASSERT_EQ(t.commands.size(), 3u);
    const auto* e = t.commands[0].As<Expectation>();
    ASSERT_TRUE(e);
    const auto* p = std::get_if<cmd::ExpectFramePixel>(e);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 640);
    EXPECT_EQ(p->y, 360);
    EXPECT_EQ(std::vector<int>({p->r, p->g, p->b, p->tolerance}), std::vector<int>({57, 181, 74, 8}));  // the default tolerance
    // No separate null check is needed for As here: std::get_if returns null when handed a null
    // pointer, so the assertion below covers both a wrong command and a wrong expectation.
    p = std::get_if<cmd::ExpectFramePixel>(t.commands[1].As<Expectation>());
    ASSERT_TRUE(p);
    // 0.5 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(p->x, 0.5f);
    EXPECT_EQ(p->tolerance, 30);
    const auto* shot = t.commands[2].As<cmd::Screenshot>();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->name, "pares-inicio");
    // A texture's pixel is the other form of the same command.
    t = Parse("expect pixel Pared/_DrawingTex 112 48 255 0 0 128");
    ASSERT_TRUE(std::get_if<cmd::ExpectPixel>(t.commands[0].As<Expectation>()));
}

TEST(Timeline, BadFramePixelsAndScreenshotsNameWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Reference pixels run from 0 to 1279 and 0 to 719, so 1280 is the first x refused. The frame
    // form has no alpha: in `0 0 1 2 3 4 5` the 4 is the tolerance and the 5 is one word too many.
    const Case cases[] = {
        {"expect pixel 640", "expected a y position in reference pixels (0 to 719), found the end of the command"},
        {"expect pixel 1280 0 1 2 3", "expected an x position in reference pixels (0 to 1279), found \"1280\""},
        {"expect pixel 0 0 256 0 0", "expected a red value (0 to 255), found \"256\""},
        {"expect pixel 0 0 1 2 3 4 5", "expected the end of the command, found \"5\""},
        {"screenshot", "expected a screenshot name, found the end of the command"},
        {"screenshot ../pares", "expected a screenshot name without folders, found \"../pares\""},
        {"screenshot a/b", "expected a screenshot name without folders, found \"a/b\""},
    };
    for (const Case& c : cases) {
        TimelineError error;
        std::optional<Timeline> t = ParseTimeline(c.text, "t.timeline", error);
        EXPECT_FALSE(t) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

TEST(Timeline, CommentsAndBlankLines) {
    Timeline t = Parse("# only a comment\n\n   \t\nframes 1 # trailing\n#frames 2\n");
    ASSERT_EQ(t.commands.size(), 1u);
    EXPECT_EQ(t.commands[0].line, 4);
    EXPECT_EQ(t.commands[0].source, "frames 1");
}

TEST(Timeline, SticksAxesAndPixels) {
    auto stick = OneAs<cmd::Stick>("stick Canvas/Joystick 0 -1");
    EXPECT_EQ(stick.path, "Canvas/Joystick");
    EXPECT_EQ(stick.horizontal, 0);
    // The ends of the range are allowed, so a full deflection of -1 parses; 1.5 is refused among
    // the bad lines.
    EXPECT_EQ(stick.vertical, -1);
    auto onscreen = OneAs<cmd::OnScreen>("onscreen Vertical 0.5");
    EXPECT_EQ(onscreen.name, "Vertical");
    EXPECT_EQ(onscreen.value, 0.5);
    auto pixel = OneAs<cmd::ExpectPixel>("expect pixel Pared/_DrawingTex 112 48 255 0 0 128");
    EXPECT_EQ(pixel.texture, "Pared/_DrawingTex");
    EXPECT_EQ(pixel.x, 112);
    EXPECT_EQ(pixel.y, 48);
    // Channels stay in 0..255 as written and are not scaled to 0..1. Code that compares them with
    // a colour in another range has to convert first.
    EXPECT_EQ(pixel.value, (Color{255, 0, 0, 128}));
    EXPECT_FALSE(pixel.tolerance);
    // After the texture come x = -1, y = 0, four channels of 0 and the tolerance 3. The parser
    // lets a negative coordinate through, so whoever reads the pixel must deal with positions
    // outside the texture.
    EXPECT_EQ(OneAs<cmd::ExpectPixel>("expect pixel Lienzo -1 0 0 0 0 0 3").tolerance, 3);
}

// Stored settings are seeded as written: whole numbers as ints, other numbers as floats, the
// rest (and anything quoted) as texts.
TEST(Timeline, SettingValuesAsWritten) {
    struct Case {
        const char* line;
        const char* key;
        nlohmann::json value;
    };
    // An int ends at 2147483647, so 3000000000 is stored as the float 3e9 instead of being refused
    // or wrapped. Quotes keep "7" a text, and they also allow a key with spaces.
    const Case cases[] = {
        {"setting aciertos 7", "aciertos", 7},
        {"setting aciertos -7", "aciertos", -7},
        {"setting Volumen 0.5", "Volumen", 0.5},
        {"setting Grande 3000000000", "Grande", 3e9},  // past an int: a float
        {"setting Nombre Ana", "Nombre", "Ana"},
        {"setting Nombre \"Ana María\"", "Nombre", "Ana María"},
        {"setting Numero \"7\"", "Numero", "7"},
        {"setting \"clave con espacio\" 1", "clave con espacio", 1},
    };
    for (const Case& c : cases) {
        auto setting = OneAs<cmd::Setting>(c.line);
        EXPECT_EQ(setting.key, c.key) << c.line;
        EXPECT_EQ(setting.value, c.value) << c.line;
        // Needed besides the equality check, since nlohmann treats 7 and 7.0 as equal. It is
        // strict: an expected value built from an int is a signed integer, and an unsigned 7 would
        // have a different type.
        EXPECT_EQ(setting.value.type(), c.value.type()) << c.line;
    }
}

TEST(Timeline, ObjectExpectations) {
    auto position = OneAs<cmd::ExpectPosition>("expect position Jugador 0 1.5 -3");
    EXPECT_EQ(position.path, "Jugador");
    EXPECT_FALSE(position.world);
    EXPECT_EQ(position.value, (Vector3{0, 1.5f, -3}));
    EXPECT_FALSE(position.tolerance);

    // "world" is the keyword when a path follows it, else the path of an object named so.
    position = OneAs<cmd::ExpectPosition>("expect position world Jugador 0 1.5 -3 0.01");
    EXPECT_TRUE(position.world);
    EXPECT_EQ(position.path, "Jugador");
    EXPECT_EQ(position.tolerance, 0.01);
    // The word after world is a number here, so world is read as the path. That leaves four
    // numbers: x, y, z and a tolerance of 0.5.
    position = OneAs<cmd::ExpectPosition>("expect position world 1 2 3 0.5");
    EXPECT_FALSE(position.world);
    EXPECT_EQ(position.path, "world");
    EXPECT_EQ(position.tolerance, 0.5);
    // An id works as the path after the keyword too; its # does not start a comment because a name
    // follows at once.
    EXPECT_TRUE(OneAs<cmd::ExpectRotation>("expect rotation world #puerta 0 80 0").world);
    EXPECT_TRUE(OneAs<cmd::ExpectScale>("expect scale world A 1 1 1").world);
    EXPECT_EQ(OneAs<cmd::ExpectVelocity>("expect velocity Bola 0 16.715 4 0.001").tolerance, 0.001);

    EXPECT_EQ(OneAs<cmd::ExpectTag>("expect tag A \"Player\"").tag, "Player");
    EXPECT_EQ(OneAs<cmd::ExpectParent>("expect parent A Canvas/Panel").parent, "Canvas/Panel");
    // A bare none leaves the optional empty, which means a root object. Quoting it, as in the next
    // case, is the way to name an object called none.
    EXPECT_FALSE(OneAs<cmd::ExpectParent>("expect parent A none").parent);
    EXPECT_EQ(OneAs<cmd::ExpectParent>("expect parent A \"none\"").parent, "none");  // an object named so
    EXPECT_FALSE(OneAs<cmd::ExpectExists>("expect exists A false").exists);
    auto count = OneAs<cmd::ExpectCount>("expect count Pelotas/*(Clone) 3");
    EXPECT_EQ(count.pattern, "Pelotas/*(Clone)");
    EXPECT_EQ(count.count, 3);
    EXPECT_EQ(OneAs<cmd::ExpectSprite>("expect sprite Canvas/Carta_3 Perro-7").sprite, "Perro-7");
    EXPECT_FALSE(OneAs<cmd::ExpectSprite>("expect sprite Canvas/Carta_3 none").sprite);
    EXPECT_FALSE(OneAs<cmd::ExpectPlaying>("expect playing Bici/Motor false").playing);

    // Four numbers are a colour; five a slot and a colour; six a tolerance too.
    struct ColorCase {
        const char* line;
        std::optional<int> slot;
        Color value;
        std::optional<double> tolerance;
    };
    // The count of numbers decides their meaning, so a tolerance can only be given together with a
    // slot. In the last case five numbers make the first 0 the slot and 0.5 the red channel:
    // channels may be fractional, slots may not.
    const ColorCase colors[] = {
        {"expect color Caja 110 192 99 255", std::nullopt, {110, 192, 99, 255}, std::nullopt},
        {"expect color Caja 1 110 192 99 255", 1, {110, 192, 99, 255}, std::nullopt},
        {"expect color Caja 0 110 192 99 255 2", 0, {110, 192, 99, 255}, 2},
        {"expect color Caja 0 0.5 0 255 255", 0, {0.5f, 0, 255, 255}, std::nullopt},
    };
    for (const ColorCase& c : colors) {
        auto e = OneAs<cmd::ExpectColor>(c.line);
        // The optional keeps "no slot given" apart from slot 0, so the first case must compare
        // equal to nullopt and not to 0.
        EXPECT_EQ(e.slot, c.slot) << c.line;
        EXPECT_EQ(e.value, c.value) << c.line;
        EXPECT_EQ(e.tolerance, c.tolerance) << c.line;
    }
}

// "#" begins a comment, except at the start of a later word followed at once by a name: an id.
TEST(Timeline, IdsAndComments) {
    struct Case {
        const char* line;
        const char* source;  // what is left of the first command
        size_t commands;
    };
    // In `#click #a` the first word itself starts with #, so the whole line is a comment. `## two`
    // and a lone # have no name right after the sign, and in `1#x` the sign is inside a word, so
    // these are comments as well.
    const Case cases[] = {
        {"click #siguiente", "click #siguiente", 1},
        {"click #siguiente # the id's button", "click #siguiente", 1},
        {"click #a | click #b", "click #a", 2},
        {"#click #a", "", 0},
        {"frames 1 # a comment", "frames 1", 1},
        {"frames 1 ## two", "frames 1", 1},
        {"frames 1#x", "frames 1", 1},
        {"frames 1 #", "frames 1", 1},
        {"set A T.f \"#x\" # quoted", "set A T.f \"#x\"", 1},
    };
    for (const Case& c : cases) {
        Timeline t = Parse(c.line);
        ASSERT_EQ(t.commands.size(), c.commands) << c.line;
        // With no commands there is nothing to index, and the empty source in that case is only a
        // filler.
        if (c.commands) EXPECT_EQ(t.commands[0].source, c.source) << c.line;
    }
    // An id where no more words fit is a word too many, not a comment.
    TimelineError error;
    // A comment after a command therefore needs a space behind its #. Written as #note it is taken
    // for an id, and `frames` has room for just one word.
    EXPECT_FALSE(ParseTimeline("frames 1 #note", "t", error));
    EXPECT_EQ(error.message, "expected the end of the command, found \"#note\"");
}

TEST(Timeline, MissingFileIsAnError) {
    TimelineError error;
    EXPECT_FALSE(LoadTimelineFile("/nonexistent/x.timeline", error));
    EXPECT_EQ(error.Text(), "/nonexistent/x.timeline:0: cannot read the timeline file");
}

// Any bytes give a timeline or an error, never a crash or a hang.
TEST(Timeline, ArbitraryBytesNeverCrash) {
    // Built from command words, digits, quotes and separators, so that random texts more often get
    // past the first word and into the number, string and JSON handling. \xff adds a byte that is
    // never valid UTF-8.
    const std::string alphabet = "run frames 0123456789.-e \"\\|#[]{}\n\r\tset A T.f expect field log touch \xff";
    // The fixed seed gives the same 3000 texts on each run, so a failure can be reproduced.
    std::mt19937 gen(1);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        size_t n = gen() % 80;
        // About one character in eight is any byte from 0 to 255, zero included. The text is
        // passed with its length, so a zero byte does not cut it short.
        for (size_t k = 0; k < n; ++k)
            text += (gen() % 8 == 0) ? static_cast<char>(gen() % 256) : alphabet[gen() % alphabet.size()];
        TimelineError error;
        auto t = ParseTimeline(text, "f", error);
        if (!t) {
            // A parse error must point at a real line; 0 is kept for a file that could not be
            // read. Texts that happen to parse, such as an empty one, are fine and need no check.
            EXPECT_GE(error.line, 1);
        }
    }
}
