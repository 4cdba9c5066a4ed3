#pragma once
// Scene tests: timelines that name their build on a `build` line and hold expectations.
#include <string>
#include <vector>

namespace aula {

struct SceneTestResult {
    bool passed = false;
    bool badFile = false;            // the timeline, its build or its starting scene cannot be read
    std::vector<std::string> lines;  // failed expectations, then the error that stopped the test
};

class FrameView;

// Runs one scene test in an engine of its own (settings in memory, seed 0, 60 frames a second
// unless the timeline says otherwise), failing it at a command that would pass maxGameTime. With
// a view every frame is drawn, `expect pixel X Y ...` looks at it and `screenshot NAME` writes
// NAME.png into screenshotDir (when given).
SceneTestResult RunSceneTest(const std::string& timelinePath, double maxGameTime = 24 * 3600,
                             FrameView* view = nullptr, const std::string& screenshotDir = "");

// The same in a child process, so that a test that brings its process down (a crash, a stack
// overflow) is reported as that test's failure and the others still run.
SceneTestResult RunSceneTestApart(const std::string& timelinePath, double maxGameTime = 24 * 3600);

// The build file a timeline names: looked for from the timeline's folder upwards, then taken as
// given (relative to the current folder).
std::string ResolveTimelineBuild(const std::string& timelineFile, const std::string& build);

}  // namespace aula
