/*
 * Rounds, formats and parses numbers, and does small interpolation and angle arithmetic, all in
 * free functions that keep no state between calls. Percentages pass through RoundToInt, so ties
 * are settled in one place. Angle work rests on DeltaAngle, while the text parsers share Trim and
 * report failure as an empty optional.
 */
#include "engine/math/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace aula {

double RoundHalfEven(double value) { return std::nearbyint(value); }  // default mode: to even

// Saturates rather than overflowing: the cast to int would be undefined outside its range.
int RoundToInt(double value) {
    double r = RoundHalfEven(value);
    // The negated comparison also catches NaN, which therefore returns the smallest int.
    if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// The sign is dropped, so -5 reads "00 : 05", and NaN or infinity reads "00 : 00".
std::string FormatCountdown(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    // A time span keeps whole milliseconds; its minutes and seconds components are shown.
    long long ms = std::llround(std::fabs(seconds) * 1000.0);
    // Seconds are cut, not rounded, after the rounding to milliseconds: 59.4 stays at 59, but
    // 59.9996 becomes 60000 ms and reads "01 : 00".
    long long totalSeconds = ms / 1000;
    int mm = static_cast<int>((totalSeconds / 60) % 60);
    int ss = static_cast<int>(totalSeconds % 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d : %02d", mm, ss);
    return buf;
}

int Percentage(double right, double total) {
    if (total == 0) return 0;
    return RoundToInt(right * 100.0 / total);
}

std::string PerformanceLine(int right, int attempts, int spaces, Precision precision) {
    int percentage = 0;  // before the first attempt
    // Single precision can land on a tie that double misses, and so round to a different whole
    // percentage.
    if (attempts != 0 && precision == Precision::Single)
        percentage = RoundToInt(static_cast<float>(right) * 100.0f / static_cast<float>(attempts));
    else if (attempts != 0)
        percentage = Percentage(right, attempts);
    std::string gap(static_cast<size_t>(std::max(spaces, 0)), ' ');
    return std::to_string(right) + "/" + std::to_string(attempts) + gap + std::to_string(percentage) + "%";
}

// For t = 3 and length = 2, m is 3 and the result is 2 - |3 - 2| = 1.
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(t, 2 * length);
    // fmod keeps the sign of t, so a negative remainder is moved up one period.
    if (m < 0) m += 2 * length;
    return length - std::fabs(m - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

std::string FormatFloat(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    std::string s = buf;
    // Only the text "-0" loses its sign.
    if (s == "-0") s = "0";
    // Exponent form as "1E+07".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string FormatNumber(double value) {
    if (std::isnan(value) || std::isinf(value)) return FormatFloat(value);
    // Catches -0.0 as well, which to_chars would write as "-0".
    if (value == 0) return "0";
    const double magnitude = std::fabs(value);
    char buf[64];
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        std::string s(buf, end);
        // "1.5e+20" -> "1.5E+20"; the exponent has at least two digits ("1E-05").
        size_t e = s.find('e');
        // Skips the "e" and the exponent's sign, which is put back from s[e + 1].
        std::string digits = s.substr(e + 2);
        if (digits.size() < 2) digits = "0" + digits;
        return s.substr(0, e) + "E" + s[e + 1] + digits;
    }
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, end);
}

float Angle360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360.
    if (r >= 360.0f) r -= 360.0f;
    // A hair either side of a whole turn reads 0, so 0.00001 and 359.9999 both read 0.
    if (r <= 1e-4f || 360.0f - r <= 1e-4f) r = 0;
    return r;
}

// From 10 to 350 the difference 340 becomes -20. An exact half turn gives -180 either way.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d < -180.0f) d += 360.0f;
    if (d >= 180.0f) d -= 360.0f;
    return d;
}

// The arguments swap places: the turn runs from reference to angle, then is added to reference.
float NearestEquivalentAngle(float angle, float reference) { return reference + DeltaAngle(reference, angle); }

namespace {
// Returns a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view t) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
    return t;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    // from_chars rejects a leading plus, so it is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it can't use; comparing end rejects "4a" and "1.5".
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// Exponent text such as "2e3" is accepted too.
std::optional<double> ParseDouble(std::string_view text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::vector<std::string> SplitName(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text acts as a last separator, so empty text gives one empty part and
        // "a--b" gives three.
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace aula
