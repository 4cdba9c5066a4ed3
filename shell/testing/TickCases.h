#pragma once
// The countdown tick's cases, in one table for every behaviour that counts down with it: each
// behaviour's tests run them all against its own label and its own end action.
#include <string>
#include <utility>
#include <vector>

namespace aula::testing {

struct TickCase {
    int timeValue;     // the count the behaviour starts from
    float timeScale;   // the game clock's scale meanwhile: the count runs in real seconds
    // Real seconds after the count starts, and the label's text then ("inicial": left as it was).
    std::vector<std::pair<double, std::string>> labels;
    double end;        // real seconds after the start when the end action runs; negative: never
};

inline const TickCase kTickCases[] = {
    {90, 0, {{0, "01 : 29"}, {1.05, "01 : 28"}, {60.05, "00 : 29"}}, 90},
    {60, 1, {{0, "00 : 59"}, {58.95, "00 : 01"}, {59.05, "00 : 00"}}, 60},
    {3, 1, {{0, "00 : 02"}, {1.05, "00 : 01"}, {2.05, "00 : 00"}}, 3},
    {1, 1, {{0, "00 : 00"}}, 1},
    {3662, 1, {{0, "01 : 01"}}, 3662},  // whole hours are not shown
    {0, 1, {{0, "inicial"}}, 0},        // the end action at once; the label is not touched
    {-5, 1, {{0, "inicial"}, {4, "inicial"}}, -1},  // nothing at all
};

// How long a case whose end action never comes is watched.
inline constexpr double kTickWatch = 10;

}  // namespace aula::testing
