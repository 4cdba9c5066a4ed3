#pragma once
// The shared number and text helpers. Every behaviour uses these, never its own variant.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aula {

// Nearest whole number, halves to the even neighbour (12.5 -> 12, 87.5 -> 88).
int RoundToInt(double value);
double RoundHalfEven(double value);

// Remaining seconds as "mm : ss" (two-digit minutes and seconds; whole hours are not shown).
std::string FormatCountdown(double seconds);

// right * 100 / total rounded half to even; 0 when total is 0.
int Percentage(double right, double total);

// The arithmetic a percentage is worked out in before it is rounded.
enum class Precision { Single, Double };

// An activity's performance line: right, "/", attempts, `spaces` spaces, the percentage of right
// over attempts (worked out in `precision`, rounded half to even) and "%". No attempts read 0%.
std::string PerformanceLine(int right, int attempts, int spaces, Precision precision);

// L - |(t mod 2L) - L|: rises from 0 to length and falls back.
float PingPong(float t, float length);
// Moves current towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);

// Float text with up to 7 significant digits and a point ("0.5", "12", "3.141593").
std::string FormatFloat(double value);
// A double as plain number text, in its shortest form that reads back the same ("12345678",
// "2.5", "0.1"); the exponent form ("1E+15", "1E-05") only from 1E+15 up and below 1E-04.
std::string FormatNumber(double value);

// Angles in degrees. The read-back form: [0, 360), with values within 1e-4 of 0 or of 360 read
// as 0 (float noise on either side of a whole turn).
float Angle360(float degrees);
// The shortest turn from current to target, in [-180, 180).
float DeltaAngle(float current, float target);
// The equivalent of angle (angle + k * 360) nearest to reference: 350 near 10 is -10.
float NearestEquivalentAngle(float angle, float reference);

// A whole number from text: leading and trailing spaces and a sign allowed; anything else
// (empty, letters, a fraction, out of range) gives no value.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
// A number from text in the same lenient form (a point as decimal separator).
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

// Splits text at every separator ("Gato-9" at '-' gives "Gato", "9").
std::vector<std::string> SplitName(std::string_view text, char separator);

}  // namespace aula
