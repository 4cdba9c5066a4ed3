// The scene reader's compact document against nlohmann-json's: the same texts taken, with the
// same values, and the same errors at the same places for the texts refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/JsonText.h"

using namespace aula;

namespace {

// Nested(3) gives "[[[]]]", so levels is exactly the depth a reader has to go down.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A case holds no expected result, since the nlohmann-json reader supplies it. The name becomes
// the end of the test's name, so it must be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::string text;
};

class JsonTextBothReaders : public ::testing::TestWithParam<Case> {};

// ParseJsonText sets the standard and ReadJsonText is measured against it. Adding a text to the
// list is therefore enough to cover it, whether it is accepted or refused.
TEST_P(JsonTextBothReaders, TakeTheSameTextsAndReportTheSameErrors) {
    const std::string& text = GetParam().text;
    nlohmann::json slow;
    JsonTextError slowError;
    const bool slowTook = ParseJsonText(text, slow, slowError);
    JsonDocument doc;
    JsonTextError error;
    // Stops here when only one reader takes the text, because then there is no pair of values or
    // pair of errors to compare.
    ASSERT_EQ(ReadJsonText(text, doc, error), slowTook) << slowError.where << ": " << slowError.expected;
    if (slowTook) {
        EXPECT_EQ(doc.root().ToJson(), slow);
        // nlohmann-json's == holds 1 and 1.0 to be equal, but dump() writes them as "1" and "1.0".
        EXPECT_EQ(doc.root().ToJson().dump(), slow.dump());  // numbers of the same kind, too
    } else {
        EXPECT_EQ(error.where, slowError.where);
        EXPECT_EQ(error.expected, slowError.expected);
    }
}

// Several cases sit on either side of a limit: 18446744073709551615 is the largest unsigned 64-bit
// number and 18446744073709551616 is one more. Texts with raw bytes such as \xff use ordinary
// literals, because a raw string would keep the backslash as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextBothReaders,
    ::testing::Values(
        Case{"Scene", R"({"aula": 1, "objects": [{"name": "A", "position": [1, -2.5, 3e2]}]})"},
        Case{"KeyGivenTwice", R"({"aula": 1, "objects": [{"name": "A", "name": "B"}]})"},
        Case{"KeyGivenTwiceInALongObject", R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10})"},
        Case{"SyntaxError", "{\"aula\": 1,\n  \"objects\": [}"},
        Case{"Empty", ""},
        Case{"TextAfterTheDocument", "{} {}"},
        Case{"DeepestNesting", Nested(256)},
        Case{"TooDeep", Nested(257)},
        Case{"NumberTooLarge", "[1e400]"},
        Case{"WholeNumberBeyond64Bits", "[18446744073709551616, -9223372036854775809]"},
        Case{"WholeNumbersAtTheEdges", "[18446744073709551615, -9223372036854775808, 9223372036854775807, -0, 0]"},
        Case{"Fractions", "[0.1, -0.0, 1E-7, 123456789012345678901234567890.5]"},
        Case{"Strings", R"(["\u0000", "\ud83d\ude00", "a\"b\\c\/d", "ñandú"])"},
        Case{"LoneSurrogate", R"(["\ud800"])"},
        Case{"BadUtf8", "[\"\xff\"]"},
        Case{"ControlCharacterInAString", "[\"a\tb\"]"},
        Case{"ByteOrderMark", "\xEF\xBB\xBF{\"aula\": 1}"},
        Case{"Literals", "[true, false, null]"},
        Case{"BadLiteral", "[tru]"},
        Case{"Scalar", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values read through either document look the same to a reader.
TEST(JsonValue, ReadsTheSameThroughEitherDocument) {
    const std::string text = R"({"b": [1, 2.5, "x", true, null, {"k": -3}], "a": 18446744073709551615})";
    JsonDocument doc;
    JsonTextError error;
    ASSERT_TRUE(ReadJsonText(text, doc, error));
    const nlohmann::json slow = nlohmann::json::parse(text);
    for (JsonValue root : {doc.root(), JsonValue(slow)}) {
        ASSERT_TRUE(root.is_object());
        EXPECT_EQ(root.size(), 2u);
        EXPECT_FALSE(root.Find("c"));
        EXPECT_TRUE(root["a"].is_number_unsigned());
        // This value is too large for a signed 64-bit integer, so it comes back right only if the
        // number was kept unsigned.
        EXPECT_EQ(root["a"].get<unsigned long long>(), 18446744073709551615ull);
        JsonValue list = root["b"];
        ASSERT_EQ(list.size(), 6u);
        EXPECT_TRUE(list[0].is_number_integer());
        // A whole number of 0 or more counts as both integer and unsigned, while the -3 below is
        // not unsigned.
        EXPECT_TRUE(list[0].is_number_unsigned());
        EXPECT_EQ(list[0].get<int>(), 1);
        EXPECT_TRUE(list[1].is_number_float());
        EXPECT_EQ(list[1].get<float>(), 2.5f);
        EXPECT_EQ(list[2].str(), "x");
        EXPECT_TRUE(list[3].get<bool>());
        EXPECT_TRUE(list[4].is_null());
        EXPECT_FALSE(list[5]["k"].is_number_unsigned());
        EXPECT_EQ(list[5]["k"].get<long long>(), -3);
        EXPECT_THROW(list[6], std::out_of_range);
        EXPECT_THROW(list[2].get<double>(), std::exception);
        size_t n = 0;
        for (JsonValue e : list.elements()) EXPECT_EQ(e.ToJson(), slow["b"][n++]);
        // Without this count, a loop that ended early would pass unnoticed.
        EXPECT_EQ(n, 6u);
    }
}

}  // namespace
