// Touch phases as fixed steps see them, at frame rates with fewer and with more steps than frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

// Writes the phases of the first touch that each fixed step sees ("-" for no touch).
struct StepReader : Behaviour {
    std::vector<std::string> seen;
    std::vector<Vector2> positions;
    void FixedUpdate() override {
        Input& input = engine().input();
        if (input.touchCount() == 0) return seen.push_back("-");
        seen.push_back(PhaseName(input.GetTouch(0).phase));
        positions.push_back(input.GetTouch(0).position);
    }
    std::vector<std::string> frames;  // what the frame hooks see
    void Update() override {
        Input& input = engine().input();
        frames.push_back(input.touchCount() ? PhaseName(input.GetTouch(0).phase) : "-");
    }
    int Count(const std::string& phase) const { return static_cast<int>(std::count(seen.begin(), seen.end(), phase)); }
};

struct TouchSteps : ::testing::TestWithParam<int> {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    StepReader* reader = s.CreateObject("Reader")->AddComponent<StepReader>();
    void Frames(int n, int fps) {
        for (int i = 0; i < n; ++i) e.Step(1.0 / fps);
    }
};

TEST_P(TouchSteps, BeganAndEndedReachExactlyOneFixedStepEach) {
    const int fps = GetParam();
    Frames(3, fps);
    e.input().SetTouch(0, TouchPhase::Began, {10, 10});
    Frames(1, fps);
    for (int i = 1; i <= 5; ++i) {
        e.input().SetTouch(0, TouchPhase::Moved, {10.0f + i, 10});
        Frames(1, fps);
    }
    e.input().SetTouch(0, TouchPhase::Ended, {20, 10});
    Frames(1, fps);
    Frames(std::max(1, fps / 10), fps);  // long enough for several steps to follow
    EXPECT_EQ(reader->Count("began"), 1);
    EXPECT_EQ(reader->Count("ended"), 1);
    // The steps see the touch in order: began first, ended last, at the last position.
    auto firstTouch = std::find(reader->seen.begin(), reader->seen.end(), "began");
    auto end = std::find(reader->seen.begin(), reader->seen.end(), "ended");
    ASSERT_NE(end, reader->seen.end());
    EXPECT_LT(firstTouch, end);
    EXPECT_FLOAT_EQ(reader->positions.back().x, 20);
    EXPECT_EQ(reader->seen.back(), "-");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TouchSteps, ::testing::Values(10, 30, 50, 60, 144, 240, 1000));

// A touch that begins and ends between two steps still begins in one step and ends in the next.
TEST(TouchStepsBetween, ATapBetweenTwoStepsIsSeenWhole) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    auto* reader = s.CreateObject("Reader")->AddComponent<StepReader>();
    e.Step(0.02);  // one step
    e.input().SetTouch(0, TouchPhase::Began, {5, 5});
    e.Step(0.005);  // no step
    e.input().SetTouch(0, TouchPhase::Moved, {6, 5});
    e.Step(0.005);
    e.input().SetTouch(0, TouchPhase::Ended, {7, 5});
    e.Step(0.005);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-"}));
    e.Step(0.02);
    e.Step(0.02);
    e.Step(0.02);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-", "began", "ended", "-"}));
    EXPECT_FLOAT_EQ(reader->positions[0].x, 5);  // where it began
    EXPECT_FLOAT_EQ(reader->positions[1].x, 7);  // where it ended
}

// Frame hooks keep seeing the frame's own touches, also in frames that run several steps.
TEST(TouchStepsBetween, FrameHooksSeeTheFrameTouches) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    auto* reader = s.CreateObject("Reader")->AddComponent<StepReader>();
    e.Step(0.02);
    e.input().SetTouch(0, TouchPhase::Began, {5, 5});
    e.Step(0.1);  // five steps
    e.input().SetTouch(0, TouchPhase::Ended, {5, 5});
    e.Step(0.005);  // none
    e.Step(0.02);
    EXPECT_EQ(reader->frames, (std::vector<std::string>{"-", "began", "ended", "-"}));
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"-", "began", "stationary", "stationary", "stationary",
                                                      "stationary", "ended"}));
}

}  // namespace
