/*
 * Checks the number helpers against tables of inputs and expected results. Most tests loop over a
 * local table and stream the input or expected text into the message, so a failure names its row.
 * The expectations don't stop at the first mismatch, so later rows still run. Rows sit mainly on
 * ties, limits and wrap points, where a small change in the helpers would show.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/math/Numbers.h"

using namespace aula;

TEST(Numbers, RoundsHalfToEven) {
    // The values ending in .5 are exact in binary, so they are true ties; 2.4999 shows that a
    // value just below one goes down.
    const std::pair<double, int> cases[] = {{12.5, 12}, {87.5, 88}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {2.4999, 2}, {37.5, 38}, {62.5, 62}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(Numbers, Percentage) {
    // 1/8 is 12.5% and 7/8 is 87.5%, so the ties go down in one case and up in the other.
    EXPECT_EQ(Percentage(1, 8), 12);
    EXPECT_EQ(Percentage(7, 8), 88);
    EXPECT_EQ(Percentage(7, 9), 78);
    EXPECT_EQ(Percentage(3, 0), 0);  // no attempts yet
}

TEST(Numbers, PerformanceLine) {
    struct Case {
        int right, attempts, spaces;
        Precision precision;
        const char* line;
    };
    // The expected lines spell out the gap. With no spaces, "3/0" and "0%" run together as
    // "3/00%".
    const Case cases[] = {
        {7, 10, 9, Precision::Single, "7/10         70%"},
        {5, 8, 9, Precision::Single, "5/8         62%"},  // halves to even
        {7, 8, 1, Precision::Double, "7/8 88%"},
        {8, 8, 11, Precision::Single, "8/8           100%"},
        {0, 0, 9, Precision::Single, "0/0         0%"},  // no attempts yet
        {3, 0, 0, Precision::Double, "3/00%"},
        // 70.5 in single precision, 70.5000038 in double.
        {92453, 131139, 1, Precision::Single, "92453/131139 70%"},
        {92453, 131139, 1, Precision::Double, "92453/131139 71%"},
    };
    for (const Case& c : cases) EXPECT_EQ(PerformanceLine(c.right, c.attempts, c.spaces, c.precision), c.line) << c.line;
}

TEST(Numbers, CountdownForm) {
    // 3661 seconds is 61 minutes and 1 second; the whole hour drops out, leaving "01 : 01".
    const std::pair<double, const char*> cases[] = {
        {89, "01 : 29"}, {0, "00 : 00"}, {59.4, "00 : 59"}, {3661, "01 : 01"}, {600, "10 : 00"}};
    for (auto [in, out] : cases) EXPECT_EQ(FormatCountdown(in), out) << in;
}

TEST(Numbers, ParseIntAcceptsSpacesAndSignOnly) {
    // Failure has to be nullopt, which stays distinct from a parsed 0. "99999999999" fails by
    // range, "- 3" because no digit follows the sign.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7}, {" 42 ", 42}, {"-3", -3}, {"+5", 5}, {"", std::nullopt}, {"4a", std::nullopt},
        {"1.5", std::nullopt}, {"99999999999", std::nullopt}, {" ", std::nullopt}, {"- 3", std::nullopt}};
    for (auto [in, out] : cases) EXPECT_EQ(ParseInt(in), out) << '"' << in << '"';
}

TEST(Numbers, FloatText) {
    // 0.1f widened to double is slightly above 0.1; seven digits hide the difference. 1e7 needs
    // eight digits, so it switches to the exponent form.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"}, {12, "12"}, {3.14159265, "3.141593"}, {-0.0, "0"}, {1e7, "1E+07"}, {0.1f, "0.1"}};
    for (auto [in, out] : cases) EXPECT_EQ(FormatFloat(in), out) << in;
}

TEST(Numbers, PingPongAndMoveTowards) {
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(PingPong(1, 2), 1);
    EXPECT_FLOAT_EQ(PingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // Only 1 is left to go, so the step of 3 stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(SplitName("Gato-9", '-'), (std::vector<std::string>{"Gato", "9"}));
    // A text without the separator comes back whole as a single part.
    EXPECT_EQ(SplitName("Sin", '_'), (std::vector<std::string>{"Sin"}));
}

TEST(Numbers, AngleHelpers) {
    // Half turns are expected as -180, the closed end of the range, and 720 to 45 checks that
    // whole turns drop out.
    const std::tuple<float, float, float> deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, -180}, {0, 90, 90}, {720, 45, 45}, {-90, 90, -180}, {45, 45, 0}};
    for (auto [from, to, want] : deltas) EXPECT_FLOAT_EQ(DeltaAngle(from, to), want) << from << " -> " << to;
    EXPECT_FLOAT_EQ(NearestEquivalentAngle(350, 10), -10);
    EXPECT_FLOAT_EQ(NearestEquivalentAngle(10, 350), 370);
    EXPECT_FLOAT_EQ(NearestEquivalentAngle(45, 45), 45);
    // 0.00001 and 359.9999 fall within the snap to 0, while 0.0002 lies just outside it and must
    // survive.
    const std::pair<float, float> wraps[] = {{-90, 270}, {360, 0}, {725, 5}, {0.00001f, 0}, {359.9999f, 0}, {0.0002f, 0.0002f}};
    for (auto [in, out] : wraps) EXPECT_FLOAT_EQ(Angle360(in), out) << in;
}

TEST(Numbers, PlainNumberText) {
    // The rows 1e15 and 0.0001 sit on the switch points: the first already takes the exponent
    // form, the second is still plain. 12345678 keeps all eight digits, where FormatFloat would
    // round to seven.
    const std::pair<double, const char*> cases[] = {
        {12345678, "12345678"}, {0, "0"}, {-0.0, "0"}, {7, "7"}, {2.5, "2.5"}, {0.1, "0.1"}, {1000000, "1000000"},
        {-3, "-3"}, {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
        {1.5e20, "1.5E+20"}};
    for (auto [in, out] : cases) EXPECT_EQ(FormatNumber(in), out) << in;
}
