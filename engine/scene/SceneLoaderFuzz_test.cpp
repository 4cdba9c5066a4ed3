// Inputs that broke the scene loader under its fuzz target (fuzz/SceneFuzz.cpp), fed to the same
// entry point: a fresh engine with the program's registry. Each is rejected with the usual error.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

using namespace aula;

namespace {

// where and expected are the two halves of the error message, kept apart so that each case shows
// the pointer and the wording separately. The name ends up in the test's name and must be unique.
struct Rejected {
    const char* name;
    const char* text;
    const char* where;
    const char* expected;
};

// Most of these inputs use numbers just past a limit or far beyond it. 2147483648.0 is one more
// than the largest 32-bit int, and 1e39 is beyond the largest float, about 3.4e38. 4294967296 is 2
// to the power 32, so cutting it to 32 bits would leave 0, which could pass for a real enumeration
// value or argument.
class SceneFuzzRegression : public ::testing::TestWithParam<Rejected> {};

TEST_P(SceneFuzzRegression, IsRejectedWithTheUsualError) {
    const Rejected& r = GetParam();
    // Each case has an engine of its own, so nothing from one input can affect the next.
    Engine engine(Registry::Builtin());
    FileError error;
    EXPECT_EQ(LoadSceneText(engine, r.text, "fuzz.json", 0, error), nullptr);
    // "fuzz.json" is only a label, as the text comes from memory. Comparing the whole message
    // fixes the pointer and the wording together, for example "fuzz.json: /settings/timeScale:
    // expected a number in range".
    EXPECT_EQ(error.Message(), std::string("fuzz.json: ") + r.where + ": expected " + r.expected);
    // A refused text must not leave the engine with a current scene.
    EXPECT_EQ(engine.scene(), nullptr);
}

// A number out of a whole-number field's range was converted before it was checked (undefined
// behaviour, reported by UBSan); numbers out of float range became infinities; integers out of int
// range wrapped around into enumeration values and call arguments.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SceneFuzzRegression,
    ::testing::Values(
        Rejected{"WholeNumberFieldHuge",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Text","fields":{"fontSize":1e300}}]}]})",
                 "/objects/0/components/0/fields/fontSize", "a whole number"},
        Rejected{"WholeNumberFieldBelowAnyInteger",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Text","fields":{"fontSize":-1e19}}]}]})",
                 "/objects/0/components/0/fields/fontSize", "a whole number"},
        Rejected{"WholeNumberFieldJustOutOfRange",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Text","fields":{"fontSize":2147483648.0}}]}]})",
                 "/objects/0/components/0/fields/fontSize", "a whole number"},
        Rejected{"NumberFieldOutOfFloatRange",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Image","fields":{"fillAmount":1e300}}]}]})",
                 "/objects/0/components/0/fields/fillAmount", "a number in range"},
        Rejected{"VectorOutOfFloatRange",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"RectTransform","fields":{"size":[1e39,1]}}]}]})",
                 "/objects/0/components/0/fields/size/0", "a number in range"},
        Rejected{"TimeScaleOutOfFloatRange", R"({"aula":1,"settings":{"timeScale":1e300},"objects":[]})",
                 "/settings/timeScale", "a number in range"},
        Rejected{"EnumerationNumberThatWrapsToAValue",
                 R"({"aula":1,"assets":{"textures":[{"name":"T","wrapMode":4294967296}]},"objects":[]})",
                 "/assets/textures/0/wrapMode", "one of Repeat, Clamp"},
        Rejected{"WholeArgumentOutOfRange",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Dropdown"},{"type":"Button","fields":{"onClick":[{"target":{"ref":"A","component":"Dropdown"},"method":"SetValue","arg":4294967296}]}}]}]})",
                 "/objects/0/components/1/fields/onClick/0/arg", "a whole number argument for SetValue"},
        Rejected{"NumberArgumentOutOfFloatRange",
                 R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Slider"},{"type":"Button","fields":{"onClick":[{"target":{"ref":"A","component":"Slider"},"method":"SetValue","arg":1e300}]}}]}]})",
                 "/objects/0/components/1/fields/onClick/0/arg", "a number argument for SetValue"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused numbers above: the limits themselves belong to the range. The
// values are written with ".0" so that they arrive as floating-point numbers and have to be
// converted to int, which is the step the range check guards.
TEST(SceneNumbers, WholeNumbersAtTheEdgesOfTheRangeLoad) {
    Engine engine(Registry::Builtin());
    FileError error;
    auto scene = LoadSceneText(
        engine,
        R"({"aula":1,"objects":[{"name":"A","components":[{"type":"Text","fields":{"fontSize":-2147483648.0}}]},
                                {"name":"B","components":[{"type":"Text","fields":{"fontSize":2147483647.0}}]}]})",
        "fuzz.json", 0, error);
    // Ends the test on failure, since the lines below go through the scene pointer, and prints the
    // loader's message to show why.
    ASSERT_NE(scene, nullptr) << error.Message();
    // Both ends are compared exactly, so a limit that is off by one or a value rounded on its way
    // to int would show here.
    EXPECT_EQ(scene->FindPath("A")->GetComponent<Text>()->fontSize, std::numeric_limits<int>::min());
    EXPECT_EQ(scene->FindPath("B")->GetComponent<Text>()->fontSize, std::numeric_limits<int>::max());
}

}  // namespace
